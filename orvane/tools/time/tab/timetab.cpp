#include "tooltab.h"

// The page as its entry describes it, with nothing of its own.
ToolTab *makeTimeTab(const TabArgs &args)
{
    return new ToolTab(args);
}

#include "tooltab.h"

// The page as its entry describes it, with nothing of its own.
ToolTab *makeDaytimeTab(const TabArgs &args)
{
    return new ToolTab(args);
}

#include "tooltab.h"

// The page as its entry describes it, with nothing of its own.
ToolTab *makeFingerTab(const TabArgs &args)
{
    return new ToolTab(args);
}

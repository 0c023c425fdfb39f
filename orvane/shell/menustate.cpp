#include "menustate.h"

#include <algorithm>

FileMenuState fileMenuState(int currentPage, const AllPageContents &pages)
{
    const PageContents &current = pages[currentPage];
    const bool anyRunning =
        std::any_of(pages.begin(), pages.end(), [](const PageContents &page) { return page.running; });
    const bool anyContents =
        std::any_of(pages.begin(), pages.end(), [](const PageContents &page) { return page.history || page.view; });
    const bool currentHasContents = current.history || current.view;

    FileMenuState state;
    state.print = currentPage == PageLocalInfo || current.view > 0;
    // Nothing is emptied under a running tool.
    if (current.running || (anyRunning && !currentHasContents) || !anyContents)
        return state;
    state.clear = true;
    state.clearCurrentTab = currentHasContents;
    state.clearAll = !anyRunning;
    return state;
}

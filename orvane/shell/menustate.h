#pragma once

#include "toolpage.h"

#include <array>

// What a page holds when a menu opens: history entries, view contents (tree
// lines, transcript characters, list rows) and whether its tool runs.
struct PageContents {
    int history = 0;
    int view = 0;
    bool running = false;
};
using AllPageContents = std::array<PageContents, PageCount>;

// The File menu's and the context menus' states that depend on the pages.
struct FileMenuState {
    bool print = false;
    bool clear = false;
    bool clearCurrentTab = false;
    bool clearAll = false;
};

FileMenuState fileMenuState(int currentPage, const AllPageContents &pages);

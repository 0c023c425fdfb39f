#pragma once

#include "optionssheet.h"
#include "sendtorules.h"
#include "settingsstore.h"
#include "toolpage.h"
#include "toolcatalog.h"

#include <QString>

enum class InputKind { ReadOnlyField, HistoryBox, AddressField };
enum class ViewKind { Tree, Text, List };

// What a press on the page's button does.
enum class StartPolicy {
    Refresh,      // refills the page on the window thread; always a start
    StartStop,    // the caption toggles: a start runs the worker, "Stop" asks it to end
    StartOnce,    // always a start; the button stays disabled until the run ends
    WindowThread, // a start or stop of the tool that lives on the window thread
};

enum class PrintRoutine { Tree, List, Text };

// Extra items of the page's context menu.
enum MenuExtra { NoMenuExtras = 0, SynchronizeItem = 1, CopyItems = 2 };

// The page's menu items: the text of its Tools and Send To items and the
// commands they carry (0: the page has no such item). Every command of every
// page differs from every other command (pages_test checks).
struct PageCommands {
    const char *menuText;
    int tool;
    int sendTo;
    int copy; // text pages' Copy and Select All
    int selectAll;
};

// The latency graph under the page's view, and what its x axis counts.
enum class LatencyGraphKind { None, ByEcho, ByHop };

// Everything that differs from one tool page to the next. Adding a page, or a
// rule that depends on the page, means filling a slot here.
struct PageDescription {
    // The tab and the page's five controls.
    const char *tabText;
    const char *tabImage;
    const char *inputLabel;
    InputKind input;
    const char *viewLabel;
    ViewKind view;
    const char *buttonCaption; // the idle caption
    int firstControlId;        // the input label's; the others follow in order

    // Starting a run (the tool's own rules: describeTool).
    StartPolicy start;

    // Remembering and clearing.
    HistoryName history; // section null: no history
    bool clearable;

    // Printing, menus and options.
    PrintRoutine print;
    const char *printTitle;
    SendToRule sendTo;
    int menuExtras; // MenuExtra flags
    COptionsSheet::Page optionsPage;
    PageCommands commands;
    LatencyGraphKind graph;
    bool watchable = false; // a "Watch" box beside the button keeps probing the route
    bool recordQuery = false; // a record type and a DNS server beside the button
};

const PageDescription &describePage(int page);

// Where each page with a history keeps it, in page order, which is the order
// they are stored in.
HistoryNames pageHistoryNames();

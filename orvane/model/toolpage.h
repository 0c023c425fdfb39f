#pragma once

#include <QList>

#include <utility>

// Every tool, one line each, in tab order: a new tool is its folder
// (orvane/tools/NAME/, with describeNAME() giving its entry) and a line here.
#define ORVANE_TOOLS(TOOL)                                                                                             \
    TOOL(LocalInfo)                                                                                                    \
    TOOL(Ping)                                                                                                         \
    TOOL(Trace)                                                                                                        \
    TOOL(Lookup)                                                                                                       \
    TOOL(Finger)                                                                                                       \
    TOOL(Whois)                                                                                                        \
    TOOL(Daytime)                                                                                                      \
    TOOL(Time)                                                                                                         \
    TOOL(Scanner)                                                                                                      \
    TOOL(Services)

// Page index: tab order, Tools menu order and every per-page table follow it.
enum ToolPage {
#define ORVANE_PAGE_INDEX(name) Page##name,
    ORVANE_TOOLS(ORVANE_PAGE_INDEX)
#undef ORVANE_PAGE_INDEX
        PageCount
};

// What a tool's page is made of and how the window treats it, as plain data:
// a tool's entry says it, the window builds from it.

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

// Which lines of a view can be handed to another tool, and what they hand over.
enum class SendToRule {
    None,          // a text view: nothing to send
    LocalInfoLine, // the computer's name, and its addresses
    FinishedRun,   // top lines that have lines under them: the run's target
    TraceLine,     // hop lines: the name (else the address), and the address
    LookupLine,    // top lines with lines under them, and the names and addresses found
    ServicesRun,   // top lines of ended runs with lines under them: the target
    ScannerRow,    // rows of a computer: its name, or its address when it has none
};

// Where a page keeps its history: the section and the numbered value name,
// e.g. "Hosts" and "Ping Host %1"; a null section keeps none.
struct HistoryName {
    const char *section;
    const char *keyFormat;
};
// By page, in the order the lists are loaded and saved.
using HistoryNames = QList<std::pair<int, HistoryName>>;

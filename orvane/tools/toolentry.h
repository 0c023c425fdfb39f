#pragma once

#include "runlog.h"
#include "toolpage.h"
#include "toolrun.h"

#include <QString>

#include <optional>

#include <vector>

// How typed input becomes a run's target.
enum class TargetRule {
    None,    // the tool reads its input itself
    AsTyped, // a first character that is present and not blank; trailing blanks stay
    Trimmed, // trimmed at both ends, not empty
    Address, // an address range as the Scanner takes it, never refused here
};

// The target of a run from what was typed, or, refused, the message that says why.
struct TargetVerdict {
    QString target;
    QString refusal; // empty when accepted
};

// What the report mode sets up from the command line before a run.
struct ReportSetup {
    OptionValues &options;
    ToolState &state;
    bool targetGiven = false; // a flag named the target: none may be typed
};

// A flag of the report mode that a tool takes.
struct ReportFlag {
    const char *name;      // "cycles" for --cycles
    const char *valueName; // "N"; null for a switch
    const char *help;      // what it does for this tool, for --help
    // Takes the value into the setup: empty when taken, else why not, in one line.
    QString (*apply)(const QString &value, ReportSetup &setup);
};

// Everything about one tool, as plain data: its tab, page, menus, history,
// run, report-mode flags and help. The window, the options sheet, the report
// mode and --help read it; nothing else knows which tool is which.
struct ToolEntry {
    // Who it is.
    const char *commandName = nullptr; // in the report mode ("ping", "trace", ...)
    const char *tabText = nullptr;
    const char *tabImage = nullptr;
    PageCommands commands = {};       // Tools and Send To items, with their access keys
    const char *targetHelp = nullptr; // what TARGET is, for --help; null: the tool takes none

    // Its page: the input, the view and the button, with their captions.
    const char *inputLabel = nullptr;
    InputKind input = InputKind::HistoryBox;
    const char *viewLabel = "&Response:";
    ViewKind view = ViewKind::Tree;
    const char *buttonCaption = "Start"; // the idle caption
    int firstControlId = 0;              // the input label's; the others follow in order
    StartPolicy start = StartPolicy::StartOnce;
    LatencyGraphKind graph = LatencyGraphKind::None;
    bool watchable = false;   // a "Watch" box beside the button keeps probing the route
    bool recordQuery = false; // a record type and a DNS server beside the button

    // Remembering, clearing, printing, menus and options.
    HistoryName history = {nullptr, nullptr};
    bool clearable = true;
    PrintRoutine print = PrintRoutine::Tree;
    const char *printTitle = nullptr;
    SendToRule sendTo = SendToRule::None;
    int menuExtras = NoMenuExtras; // MenuExtra flags
    OptionsPage optionsPage = PingTracePosition;

    // Its run.
    TargetRule target = TargetRule::AsTyped;
    const char *refusal = nullptr;                               // message when the target is refused
    const char *emptyServicesRefusal = nullptr;                  // message for an empty service list; null: not needed
    ToolWorker worker = nullptr;                                 // null: a tool that runs on the calling thread
    QString (*transcriptStart)(const QString &target) = nullptr; // text tools: the line a start adds
    bool needsIcmp = false;                                      // echoes are part of its run
    // Whether a run reached its target (the report mode's exit status).
    bool (*answered)(const LogLine &run) = nullptr;
    // What the report mode sets up before its flags, where it differs from the window.
    void (*reportDefaults)(ReportSetup &setup) = nullptr;
    // The report mode's reading of TARGET, where it differs from the page's.
    TargetVerdict (*reportTarget)(const QString &typed) = nullptr;
    std::vector<ReportFlag> flags = {};
};

// Every tool, in page order.
const std::vector<ToolEntry> &toolEntries();
const ToolEntry &toolEntry(int page);
// The page of the tool with that command name, or -1.
int pageOfCommand(const QString &commandName);

// Where each page with a history keeps it, in page order, which is the order
// they are stored in.
HistoryNames pageHistoryNames();

// Whether the run, or a Scanner row, reached its target.
bool runAnswered(int page, const LogLine &run);

constexpr char kHostRefusal[] = "Unrecognized host data!";
constexpr char kServerRefusal[] = "Unrecognized server data!";
// The Scanner's refusal of an address field that holds no address it can sweep.
constexpr char kAddressRefusal[] = "Unrecognized address data!";

TargetVerdict checkTarget(int page, const QString &typed, const OptionValues &options);

// Whether any line of the run (itself included) has a record that passes test.
template <typename Test> bool anyLine(const LogLine &line, const Test &test)
{
    if (test(line.record()))
        return true;
    for (int i = 0; i < line.childCount(); ++i)
        if (anyLine(*line.child(i), test))
            return true;
    return false;
}

// A run in which nothing failed or went unanswered.
bool noFailureIn(const LogLine &run);
// A run in which a line found a name or an address.
bool foundIn(const LogLine &run);

// The report-mode flags' values. A whole number of rounds or echoes from 1,
// or why not...
std::optional<int> flagCycles(const QString &value, QString &refusal);
// ...and seconds, finite and within minMs..maxMs, as milliseconds, or why not.
std::optional<int> flagSeconds(const QString &value, int minMs, int maxMs, QString &refusal);

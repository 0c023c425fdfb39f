#pragma once

#include "toolpage.h"
#include "toolrun.h"

#include <QString>

// How typed input becomes a run's target.
enum class TargetRule {
    None,    // the tool reads its input itself
    AsTyped, // a first character that is present and not blank; trailing blanks stay
    Trimmed, // trimmed at both ends, not empty
    Address, // an address range as the Scanner takes it, never refused here
};

// When a run counts as answered by its target (the report mode's exit status).
enum class AnswerRule {
    Always,        // Local Info
    Echoes,        // an echo came back
    ReachedTarget, // a hop answered from the target's address
    Found,         // a name or an address was found
    ScanAlive,     // a Scanner row is alive
    ServiceUp,     // a service answered
    NoFailure,     // nothing in the run failed or went unanswered
};

// What running a tool takes, wherever it runs: from its page in the window
// or from the command line.
struct ToolDescription {
    const char *commandName; // in the report mode ("ping", "trace", ...)
    TargetRule target;
    const char *refusal;                               // message when the target is refused
    const char *emptyServicesRefusal;                  // message for an empty service list; null: not needed
    ToolWorker worker;                                 // null: Local Info and Lookup, which run on the calling thread
    QString (*transcriptStart)(const QString &target); // text tools: the line a start adds
    bool needsIcmp;                                    // echoes are part of its run
    AnswerRule answer;
};

const ToolDescription &describeTool(int page);

class LogLine;
bool runAnswered(int page, const LogLine &run);

// The Scanner's refusal of an address field that holds no address it can sweep.
constexpr char kAddressRefusal[] = "Unrecognized address data!";

// The target of a run from what was typed, or, refused, the message that says why.
struct TargetVerdict {
    QString target;
    QString refusal; // empty when accepted
};
TargetVerdict checkTarget(int page, const QString &typed, const OptionValues &options);

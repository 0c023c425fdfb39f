#pragma once

#include "hopwatch.h"
#include "linerecord.h"

#include <QString>

#include <functional>

// What a tool is about to insert: the line always goes after the parent's last
// child, and the image serves as the selected image too.
struct TreeInsertRecord {
    LineId parent = 0;
    QString text;
    int image = ImageComputer;
    LineRecord record;
};

// The steps of a run a tool reports.
enum class RunEvent {
    Started,     // under way; nothing to stop yet
    Stoppable,   // from now on a stop is heard
    TargetTaken, // the target answered or was accepted: worth remembering (target)
    Ended,       // over, its lines all sent
};

// Everything a worker asks of its page: output and the run's steps, nothing
// else. The window's implementation carries each request out on the
// window thread while the worker waits; tests record them.
class ToolView {
public:
    virtual ~ToolView() = default;
    virtual LineId insertLine(const TreeInsertRecord &record) = 0;
    virtual void setLineText(LineId line, const QString &text) = 0;
    virtual void setLineImage(LineId line, int image) = 0;
    // A line's meaning changes (a run ends, a Scanner row gets its answers).
    virtual void setLineRecord(LineId line, const LineRecord &record) = 0;
    // A list row's other columns (the Scanner's "Address" and "Status").
    virtual void setColumnText(LineId line, int column, const QString &text) = 0;
    virtual void expandLine(LineId line) = 0;
    // What the run says of itself; the window answers with its button, its
    // caption and its history, the report mode with its end. Nothing comes back.
    virtual void runEvent(RunEvent event, const QString &target = {}) = 0;
    // A watch of the route begins (Trace): hops rows from now on.
    virtual void watchStarted(const WatchHeader &header, int hops) = 0;
    // Probes that ended since the last call, and how many rounds ended with them.
    virtual void watchProbes(const std::vector<HopProbe> &probes, int roundsEnded) = 0;
    // Adds text to a text page's transcript, which the window thread owns.
    virtual void appendText(const QString &text) = 0;
    // Runs work, whose requests to this view go together in one trip to the
    // window thread: for many small changes at once.
    virtual void together(const std::function<void()> &work) = 0;
};

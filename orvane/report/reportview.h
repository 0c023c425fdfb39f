#pragma once

#include "runlog.h"
#include "toolview.h"

#include <deque>
#include <functional>
#include <mutex>

// A tool's page in the report mode: its lines go into a run log and its
// controls are only remembered. A tool's threads may call at the same time;
// one call is carried out at a time.
class ReportView : public ToolView {
public:
    explicit ReportView(RunLog &log) : log_(log) {}

    LineId insertLine(const TreeInsertRecord &record) override;
    void setLineText(LineId line, const QString &text) override;
    void setLineImage(LineId line, int image) override;
    void setLineRecord(LineId line, const LineRecord &record) override;
    void setColumnText(LineId line, int column, const QString &text) override;
    void expandLine(LineId) override {}
    // The run's end is the worker's return; the command line leaves the
    // window's button and history alone.
    void runEvent(RunEvent, const QString &) override {}
    void watchStarted(const WatchHeader &header, int hops) override;
    void watchProbes(const std::vector<HopProbe> &probes, int roundsEnded) override;
    // The route watched, when the run watched it.
    const HopWatch *watch() const { return watch_.hopCount() > 0 ? &watch_ : nullptr; }
    void appendText(const QString &text) override;
    // Said of each route change of a watch the moment it is found.
    void onRouteChange(std::function<void(const RouteEvent &)> said) { routeChanged_ = std::move(said); }
    void together(const std::function<void()> &work) override;

private:
    LogLine *lineOf(LineId handle) const { return handle ? lines_[size_t(handle - 1)] : nullptr; }
    std::recursive_mutex mutex_;
    RunLog &log_;
    HopWatch watch_;
    std::function<void(const RouteEvent &)> routeChanged_;
    std::deque<LogLine *> lines_; // a handle is its line's place plus one
};

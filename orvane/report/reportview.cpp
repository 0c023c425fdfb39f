#include "reportview.h"

#include <algorithm>

LineId ReportView::insertLine(const TreeInsertRecord &record)
{
    const std::lock_guard lock(mutex_);
    lines_.push_back(log_.insertLine(lineOf(record.parent), record.text, record.image, record.record));
    return LineId(lines_.size());
}

void ReportView::setLineText(LineId line, const QString &text)
{
    setColumnText(line, 0, text);
}

void ReportView::setLineImage(LineId line, int image)
{
    const std::lock_guard lock(mutex_);
    log_.setImage(lineOf(line), image);
}

void ReportView::setLineRecord(LineId line, const LineRecord &record)
{
    const std::lock_guard lock(mutex_);
    log_.setRecord(lineOf(line), record);
}

void ReportView::setColumnText(LineId line, int column, const QString &text)
{
    const std::lock_guard lock(mutex_);
    log_.setText(lineOf(line), column, text);
}

void ReportView::appendText(const QString &text)
{
    const std::lock_guard lock(mutex_);
    log_.appendText(text);
}

void ReportView::together(const std::function<void()> &work)
{
    const std::lock_guard lock(mutex_);
    work();
}

void ReportView::watchStarted(const WatchHeader &header, int hops)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    watch_.start(header, hops);
}

void ReportView::watchProbes(const std::vector<HopProbe> &probes, int roundsEnded)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int before = watch_.eventCount();
    watch_.add(probes);
    for (int i = 0; i < roundsEnded; ++i)
        watch_.endRound();
    const int found = std::min(watch_.eventCount() - before, int(watch_.events().size()));
    if (routeChanged_)
        for (auto event = watch_.events().end() - found; event != watch_.events().end(); ++event)
            routeChanged_(*event);
}

#pragma once

#include "toolview.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QStringList>

#include <functional>

// Records what a worker asks of its page, as a tree of lines.
class RecordingView : public ToolView {
public:
    struct Line {
        LineId parent;
        QString text;
        int image;
        bool expanded = false;
        QMap<int, QString> columns = {};
        LineRecord record = {};
    };

    LineId insertLine(const TreeInsertRecord &record) override;
    void setLineText(LineId line, const QString &text) override { lines[line - 1].text = text; }
    void setLineImage(LineId line, int image) override { lines[line - 1].image = image; }
    void setLineRecord(LineId line, const LineRecord &record) override { lines[line - 1].record = record; }
    void setColumnText(LineId line, int column, const QString &text) override
    {
        lines[line - 1].columns[column] = text;
    }
    void expandLine(LineId line) override { lines[line - 1].expanded = true; }
    void runEvent(RunEvent event, const QString &target) override
    {
        if (event == RunEvent::TargetTaken)
            history.append(target);
        else
            events.append(event);
    }
    bool ended() const { return !events.isEmpty() && events.last() == RunEvent::Ended; }
    void watchStarted(const WatchHeader &header, int hops) override { watch.start(header, hops); }
    void watchProbes(const std::vector<HopProbe> &probes, int roundsEnded) override
    {
        watch.add(probes);
        for (int i = 0; i < roundsEnded; ++i)
            watch.endRound();
    }
    void appendText(const QString &text) override { transcript += text; }
    void together(const std::function<void()> &work) override { work(); }

    // Work for the "window thread", held until the test runs it.
    void deliverLater(std::function<void()> work);
    void runDelivered();

    // Texts of the children of parent, in order.
    QStringList childTexts(LineId parent) const;
    // The whole tree as indented text, one line per line, "image text".
    QString dump() const;

    QList<Line> lines;
    QStringList history;
    QList<RunEvent> events; // all but TargetTaken, which fills history
    HopWatch watch;
    QString transcript;
    std::function<void(const Line &)> onInsert;
    QList<std::function<void()>> delivered; // filled from any thread
    QMutex deliveredMutex;
};

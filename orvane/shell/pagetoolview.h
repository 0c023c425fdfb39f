#pragma once

#include "mainstate.h"
#include "runlog.h"
#include "sendtorules.h"
#include "toolpages.h"
#include "toolview.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <memory>

class QPlainTextEdit;
class WindowBridge;

// The window's output as data: each record as it lands, on the window thread,
// for whoever listens (graphs, exports, announcements).
class ResultFeed : public QObject {
    Q_OBJECT
signals:
    void recordLanded(int page, const LogLine *line, const LineRecord &record);
};

// Window thread: adds text to a text page's transcript and shows only what was
// added. Past transcriptLimit() characters the oldest runs are dropped, with a
// line that says so.
void appendTranscript(QString &transcript, QPlainTextEdit *view, const QString &text);
std::atomic<qsizetype> &transcriptLimit();

// A tree line or list row as the Send To rules see it.
ResponseLine responseLineOf(const LogLine *line);

// A page as a worker sees it: every request is carried out on the window
// thread while the worker waits. Once the window is gone requests do nothing.
class PageToolView : public ToolView {
public:
    PageToolView(std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                 const PageControls &controls);

    LineId insertLine(const TreeInsertRecord &record) override;
    void setLineText(LineId line, const QString &text) override;
    void setLineImage(LineId line, int image) override;
    void setLineRecord(LineId line, const LineRecord &record) override;
    void setColumnText(LineId line, int column, const QString &text) override;
    void expandLine(LineId line) override;
    // The window's answer: the button, its caption and the history box.
    void runEvent(RunEvent event, const QString &target) override;
    // Only a page that shows a watched route takes its rows.
    void watchStarted(const WatchHeader &, int) override {}
    void watchProbes(const std::vector<HopProbe> &, int) override {}
    void appendText(const QString &text) override;
    void together(const std::function<void()> &work) override;

protected:
    const std::shared_ptr<WindowBridge> &bridge() const { return bridge_; }

private:
    void offerButton(const QString &caption, bool stops);
    // The page's controls and what the window thread keeps of the run, shared
    // with requests still queued when this view is gone: the lines inserted,
    // in order (a handle is its place plus one).
    struct Shown {
        PageControls controls;
        int page;
        std::deque<LogLine *> lines;
        LogLine *lineOf(LineId handle) const { return handle ? lines[size_t(handle - 1)] : nullptr; }
    };

    // Inserts go without waiting for the window; after this many the worker
    // waits for it to catch up, so it never runs far ahead of what is shown.
    static constexpr int kInsertsAhead = 256;

    std::shared_ptr<WindowBridge> bridge_;
    std::shared_ptr<MainState> state_;
    std::shared_ptr<Shown> shown_;
    // Handles are given out by the tool's thread at once; the lines join on the window thread.
    LineId lastHandle_ = 0;
    int insertsAhead_ = 0;
};

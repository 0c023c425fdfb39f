#pragma once

#include "mainstate.h"
#include "sendtorules.h"
#include "toolpages.h"
#include "toolview.h"

#include <QIcon>
#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class WindowBridge;

// Item data roles that keep a line's response image index and its record, so
// the rules of the menus read what a line means rather than its text or picture.
constexpr int kImageRole = Qt::UserRole;
constexpr int kRecordRole = Qt::UserRole + 1;
// Set on a line the user closed by hand: no run opens it again.
constexpr int kClosedByUserRole = Qt::UserRole + 2;

// The window's output as data: each record as it lands, on the window thread,
// for whoever listens (graphs, exports, announcements).
class ResultFeed : public QObject {
    Q_OBJECT
signals:
    void recordLanded(int page, LineId line, const LineRecord &record);
};

// Window thread: adds text to a text page's transcript and shows only what was
// added. Past transcriptLimit() characters the oldest runs are dropped, with a
// line that says so.
void appendTranscript(QString &transcript, QPlainTextEdit *view, const QString &text);
std::atomic<qsizetype> &transcriptLimit();

// Lines a worker inserted join their tree a moment later, in batches; this
// brings every waiting line in now (before the tree is read or cleared).
void joinPendingLines(QTreeWidget *tree);

// A tree line or list row as the Send To rules see it.
ResponseLine responseLineOf(const QTreeWidgetItem *item);

// A page as a worker sees it: every request is carried out on the window
// thread while the worker waits. Once the window is gone requests do nothing.
class PageToolView : public ToolView {
public:
    PageToolView(std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                 const PageControls &controls, const QList<QIcon> &responseImages, ResultFeed *feed);

    LineId insertLine(const TreeInsertRecord &record) override;
    void setLineText(LineId line, const QString &text) override;
    void setLineImage(LineId line, int image) override;
    void setLineRecord(LineId line, const LineRecord &record) override;
    void setColumnText(LineId line, int column, const QString &text) override;
    void expandLine(LineId line) override;
    void setButtonEnabled(bool enabled) override;
    bool isButtonEnabled() override;
    void offerStop() override;
    void offerStart(const QString &caption) override;
    void addToHistory(const QString &text) override;
    void setInputText(const QString &text) override;
    void appendText(const QString &text) override;
    void together(const std::function<void()> &work) override;

private:
    void setImage(QTreeWidgetItem *item, int image) const;
    void setRecord(QTreeWidgetItem *item, const LineRecord &record) const;
    void setCaption(const QString &caption, bool stops);

    std::shared_ptr<WindowBridge> bridge_;
    std::shared_ptr<MainState> state_;
    int page_;
    PageControls controls_;
    QList<QIcon> images_;
    ResultFeed *feed_;
};

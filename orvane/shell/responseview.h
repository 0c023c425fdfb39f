#pragma once

#include "runlog.h"

#include <QIcon>
#include <QList>
#include <QSet>
#include <QTreeView>

// A tool page's tree or list: a view of the page's run log, which it owns.
// A run opens with its first result, so each line is seen as it lands; a
// run the user closed stays closed.
class ResponseView : public QTreeView {
    Q_OBJECT
public:
    // columns: the column headers, one for a tree, more for a list.
    explicit ResponseView(const QStringList &columns, QWidget *parent = nullptr);

    RunLog &log() const { return *log_; }
    const LogLine *lineAt(const QPoint &viewportPoint) const { return RunLog::lineAt(indexAt(viewportPoint)); }
    const LogLine *currentLine() const { return RunLog::lineAt(currentIndex()); }
    // Opens a line unless the user closed it (its lines join the view first).
    void openLine(const LogLine *line);
    bool isOpen(const LogLine *line) const { return isExpanded(log_->indexOf(line)); }
    // The selected lines, in the order shown.
    QList<const LogLine *> selectedLines() const;
    // A list's new sweep takes the view: the rows so far stay in the log
    // (Save As and Print hold them) but leave the view, which starts at the top.
    void startAfresh();

private:
    RunLog *log_;
    QSet<const LogLine *> closedByUser_;
};

// The pictures of the response views, by image index.
const QList<QIcon> &responseImages();

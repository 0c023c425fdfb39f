#pragma once

#include "runlog.h"

class ListOrder;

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
    // columns: the column headers, one for a tree, more for a list; order: a
    // list's sorting and filtering (the view takes it), none for a tree.
    explicit ResponseView(const QStringList &columns, QWidget *parent = nullptr, ListOrder *order = nullptr);

    RunLog &log() const { return *log_; }
    ListOrder *order() const { return order_; }
    // The line a view index shows, and the index a line is shown at.
    const LogLine *lineOf(const QModelIndex &index) const;
    QModelIndex indexOfLine(const LogLine *line) const;
    const LogLine *lineAt(const QPoint &viewportPoint) const { return lineOf(indexAt(viewportPoint)); }
    const LogLine *currentLine() const { return lineOf(currentIndex()); }
    // Opens a line unless the user closed it (its lines join the view first).
    void openLine(const LogLine *line);
    bool isOpen(const LogLine *line) const { return isExpanded(indexOfLine(line)); }
    // The selected lines, in the order shown.
    QList<const LogLine *> selectedLines() const;
    // A list's (with an order) new sweep takes the view: the rows so far stay in the log
    // (Save As holds them) but leave the view, which starts at the top.
    void startAfresh();

private:
    RunLog *log_;
    ListOrder *order_;
    QSet<const LogLine *> closedByUser_;
};

// The pictures of the response views, by image index.
const QList<QIcon> &responseImages();

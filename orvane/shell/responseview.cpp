#include "responseview.h"

#include <QHeaderView>

const QList<QIcon> &responseImages()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> icons;
        for (const char *name : {"computer", "linked", "success", "failure", "detail", "progress", "crossed"})
            icons.append(QIcon(QStringLiteral(":/images/response/%1.svg").arg(QLatin1String(name))));
        return icons;
    }();
    return images;
}

ResponseView::ResponseView(const QStringList &columns, QWidget *parent)
    : QTreeView(parent), log_(new RunLog(columns, this))
{
    log_->setDecoration([](int image) { return QVariant(responseImages().value(image)); });
    setModel(log_);
    connect(log_, &RunLog::runFirstShown, this, [this](const QModelIndex &run) {
        if (!closedByUser_.contains(RunLog::lineAt(run)))
            expand(run);
    });
    // The tools open lines themselves; one the user closes stays closed.
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { closedByUser_.insert(RunLog::lineAt(index)); });
    connect(log_, &QAbstractItemModel::modelReset, this, [this] { closedByUser_.clear(); });
}

void ResponseView::openLine(const LogLine *line)
{
    log_->announcePending();
    if (!closedByUser_.contains(line))
        expand(log_->indexOf(line));
}

QList<const LogLine *> ResponseView::selectedLines() const
{
    QSet<const LogLine *> selected;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        selected.insert(RunLog::lineAt(index));
    QList<const LogLine *> ordered;
    const std::function<void(const LogLine *)> walk = [&](const LogLine *line) {
        if (selected.contains(line))
            ordered.append(line);
        for (int i = 0; i < line->childCount(); ++i)
            walk(line->child(i));
    };
    for (int run = 0; run < log_->runCount() && ordered.size() < selected.size(); ++run)
        walk(log_->run(run));
    return ordered;
}

void ResponseView::startAfresh()
{
    log_->announcePending();
    for (int row = 0; row < log_->runCount(); ++row)
        setRowHidden(row, {}, true);
    scrollToTop();
}

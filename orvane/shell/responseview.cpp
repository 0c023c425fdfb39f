#include "responseview.h"

#include "listorder.h"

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

ResponseView::ResponseView(const QStringList &columns, QWidget *parent, ListOrder *order)
    : QTreeView(parent), log_(new RunLog(columns, this)), order_(order)
{
    log_->setDecoration([](int image) { return QVariant(responseImages().value(image)); });
    if (order_) {
        order_->setParent(this);
        order_->setSourceModel(log_);
        setModel(order_);
    } else {
        setModel(log_);
    }
    connect(log_, &RunLog::runFirstShown, this, [this](const QModelIndex &run) {
        const LogLine *line = RunLog::lineAt(run);
        if (!closedByUser_.contains(line))
            expand(indexOfLine(line));
    });
    // The tools open lines themselves; one the user closes stays closed.
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { closedByUser_.insert(lineOf(index)); });
    connect(log_, &QAbstractItemModel::modelReset, this, [this] { closedByUser_.clear(); });
}

const LogLine *ResponseView::lineOf(const QModelIndex &index) const
{
    return RunLog::lineAt(order_ ? order_->mapToSource(index) : index);
}

QModelIndex ResponseView::indexOfLine(const LogLine *line) const
{
    const QModelIndex index = log_->indexOf(line);
    return order_ ? order_->mapFromSource(index) : index;
}

void ResponseView::openLine(const LogLine *line)
{
    log_->announcePending();
    if (!closedByUser_.contains(line))
        expand(indexOfLine(line));
}

QList<const LogLine *> ResponseView::selectedLines() const
{
    QSet<const LogLine *> selected;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        selected.insert(lineOf(index));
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
    order_->showFrom(log_->runCount());
    scrollToTop();
}

#include "outputexport.h"

#include "pagetoolview.h"
#include "runlog.h"

#include <QTreeWidget>

namespace {

void copyLine(const QTreeWidgetItem *item, LogLine *parent, int columns, RunLog &log)
{
    LogLine *line = log.insertLine(parent, item->text(0), item->data(0, kImageRole).toInt(),
                                   item->data(0, kRecordRole).value<LineRecord>());
    for (int column = 1; column < columns; ++column)
        log.setText(line, column, item->text(column));
    for (int i = 0; i < item->childCount(); ++i)
        copyLine(item->child(i), line, columns, log);
}

} // namespace

QByteArray exportView(QTreeWidget *view, ExportFormat format)
{
    joinPendingLines(view);
    const bool list = !view->isHeaderHidden();
    QStringList headers;
    for (int column = 0; list && column < view->columnCount(); ++column)
        headers << view->headerItem()->text(column);
    RunLog log(headers);
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        copyLine(view->topLevelItem(i), nullptr, view->columnCount(), log);
    return exportLog(log, format);
}

#include "linestext.h"

#include <QHeaderView>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

int depthOf(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        ++depth;
    return depth;
}

void addLine(const QTreeWidgetItem *item, bool list, QString &text)
{
    text +=
        (list ? QString() : QString(2 * depthOf(item), QLatin1Char(' '))) + lineText(item, list) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        addLine(item->child(i), list, text);
}

} // namespace

QString lineText(const QTreeWidgetItem *line, bool list)
{
    QStringList columns;
    for (int column = 0; column < (list ? line->columnCount() : 1); ++column)
        columns << line->text(column);
    return columns.join(QLatin1Char('\t'));
}

QString linesAsText(const QList<QTreeWidgetItem *> &lines, bool list)
{
    const QSet<const QTreeWidgetItem *> given(lines.begin(), lines.end());
    const auto underAnother = [&given](const QTreeWidgetItem *item) {
        for (const QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
            if (given.contains(parent))
                return true;
        return false;
    };
    QString text;
    for (const QTreeWidgetItem *item : lines)
        if (!underAnother(item))
            addLine(item, list, text);
    return text;
}

QString selectedLinesAsText(QTreeWidget *view)
{
    QList<QTreeWidgetItem *> selected;
    for (QTreeWidgetItemIterator item(view, QTreeWidgetItemIterator::Selected); *item; ++item)
        selected << *item;
    // A list shows its header; a tree hides it.
    return linesAsText(selected, !view->isHeaderHidden());
}

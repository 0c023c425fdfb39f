#pragma once

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Lines of a view as plain text, one a line, each with all its children:
// a tree's indented two blanks a level, as shown; a list's columns separated
// by tabs. A line that is a child of another one given comes once.
QString linesAsText(const QList<QTreeWidgetItem *> &lines, bool list);

// One line's own text: a list row's columns separated by tabs.
QString lineText(const QTreeWidgetItem *line, bool list);

// The view's selected lines so, in the order shown. The Copy command's text.
QString selectedLinesAsText(QTreeWidget *view);

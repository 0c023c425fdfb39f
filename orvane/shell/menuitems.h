#pragma once

#include <QString>

class QAction;
class QMenu;

// A menu item carrying its command number (the numbers the menus have always carried).
QAction *addCommand(QMenu *menu, const QString &text, int id);

// A context menu's own copy of a window command: screen readers meet the
// items of the menu that is open, and choosing one does what the original does.
QAction *mirror(QMenu *menu, QAction *original);
QMenu *mirror(QMenu *menu, QMenu *original);

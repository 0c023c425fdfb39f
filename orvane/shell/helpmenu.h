#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// The Help menu: the product's pages (opened in the user's browser, F1 the
// home page) and the About box.
void addHelpMenu(QMenuBar *menuBar, QWidget *window);

// A help page in the user's browser, or where it is when none starts.
void openHelpPage(QWidget *window, const QString &name);
// The About box: the version and the tools, as their entries name them.
void showAbout(QWidget *window);

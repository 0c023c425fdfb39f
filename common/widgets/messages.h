#pragma once

#include <QMessageBox>

// A message box with an OK button and the program's name as caption.
void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Warning);

// The same box without waiting for it: it goes when closed. For messages
// that arrive from work in the background.
QMessageBox *openMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Warning);

// A list's limit: with count at maximum, says so (format takes the maximum)
// with an information icon and returns true.
bool refuseWhenFull(QWidget *parent, int count, int maximum, const QString &format);

// A question with Yes and No; true for Yes.
bool askYesNo(QWidget *parent, const QString &text);

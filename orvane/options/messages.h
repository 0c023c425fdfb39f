#pragma once

#include <QMessageBox>

// A message box with an OK button and the program's name as caption.
void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Warning);

// A question with Yes and No; true for Yes.
bool askYesNo(QWidget *parent, const QString &text);

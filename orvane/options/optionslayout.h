#pragma once

#include "optiontable.h"

#include <QList>
#include <QString>

class NumberField;
class QDialog;
class QFormLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// Adds "label [field] unit" as the next row of grid, the label the field's
// buddy; the label comes back through labelOut, the unit's through unitOut.
NumberField *addNumberRow(QGridLayout *grid, const QString &label, const OptionDeclaration &declared,
                          const char *unit = nullptr, QLabel **labelOut = nullptr, QLabel **unitOut = nullptr,
                          bool withUpDown = true);

// "A&dd...", "&Edit..." and "&Remove" one under the other, for beside a list;
// the buttons come back through buttons, in that order.
QWidget *listButtons(QPushButton *buttons[3]);

// OK and Cancel as the form's last row, closing dialog.
void addOkCancel(QDialog *dialog, QFormLayout *form);

// The page's groups one under the other, and "Use De&fault" at the lower right.
QPushButton *layOutPage(QWidget *page, const QList<QWidget *> &groups, QWidget *beside = nullptr);

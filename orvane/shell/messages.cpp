#include "messages.h"

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("Orvane"), text, QMessageBox::Ok, parent);
    box.exec();
}

#include "messages.h"

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("Orvane"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool refuseWhenFull(QWidget *parent, int count, int maximum, const QString &format)
{
    if (count < maximum)
        return false;
    showMessage(parent, format.arg(maximum), QMessageBox::Information);
    return true;
}

bool askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvane"), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

#include "messages.h"

#include <QGuiApplication>

namespace {
// Every message box carries the program's name.
QString caption()
{
    return QGuiApplication::applicationDisplayName();
}
} // namespace

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption(), text, QMessageBox::Ok, parent);
    box.exec();
}

QMessageBox *openMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    auto *box = new QMessageBox(icon, caption(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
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
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

#include "messagecatcher.h"

#include <QAbstractButton>
#include <QApplication>

MessageCatcher::MessageCatcher(QMessageBox::StandardButton answer)
{
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts << box->windowTitle() + QLatin1Char('|') + box->text();
            if (QAbstractButton *button = box->button(answer))
                button->click();
            else
                box->accept();
        }
    });
    timer_.start(10);
}

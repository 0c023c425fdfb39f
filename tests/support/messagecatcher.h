#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens (with answer where the box has that
// button), remembering "caption|text".
class MessageCatcher {
public:
    explicit MessageCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok);
    QStringList texts;

private:
    QTimer timer_;
};

#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a logout), SIGINT and SIGHUP as a Qt signal on the thread that
// made this object, so a program can close its windows the normal way and
// save what it keeps. Signal handlers only write to a pipe.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signal);

private:
    QSocketNotifier *notifier_ = nullptr;
};

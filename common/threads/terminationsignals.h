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

    // Catches the signals from now on (and unblocks them, should the program
    // have been started with them blocked); what arrives before an object of
    // this class exists waits for it. First thing in main().
    static void catchFromNow();

signals:
    void received(int signal);

private:
    QSocketNotifier *notifier_ = nullptr;
};

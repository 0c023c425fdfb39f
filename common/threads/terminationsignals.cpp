#include "terminationsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

int pipeEnds[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

void TerminationSignals::catchFromNow()
{
    if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t caught;
    sigemptyset(&caught);
    for (int number : kSignals) {
        sigaction(number, &action, nullptr);
        sigaddset(&caught, number);
    }
    pthread_sigmask(SIG_UNBLOCK, &caught, nullptr);
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    catchFromNow();
    if (pipeEnds[0] < 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (read(pipeEnds[0], &byte, 1) == 1)
            emit received(byte);
    });
}

TerminationSignals::~TerminationSignals()
{
    // Back to the defaults: a signal after this ends the process as usual.
    for (int number : kSignals)
        signal(number, SIG_DFL);
}

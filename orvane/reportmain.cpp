#include "reportmode.h"
#include "terminationsignals.h"
#include "workerthreads.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Ctrl+C stops a run cleanly and still prints what was gathered.
    TerminationSignals::catchFromNow();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // No window, so no display is needed.
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    return leaveWithoutWaiting(runReport(arguments));
}

#include "mainapp.h"
#include "reportmode.h"
#include "terminationsignals.h"
#include "workerthreads.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything that takes time: a logout at any moment closes the
    // window the normal way, saving the settings.
    TerminationSignals::catchFromNow();
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (wantsReport(arguments)) {
        // No window, so no display is needed.
        QCoreApplication application(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
        return leaveWithoutWaiting(runReport(arguments));
    }
    QApplication application(argc, argv);
    return leaveWithoutWaiting(CMainApp().start());
}

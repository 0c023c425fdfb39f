#include "mainapp.h"

#include "maindlg.h"
#include "messages.h"
#include "terminationsignals.h"

#include <QGuiApplication>

int CMainApp::start()
{
    // Signals caught since main() are taken from here on; one that comes
    // before the window exists closes it as soon as it does.
    TerminationSignals termination;
    bool terminated = false;
    QObject::connect(&termination, &TerminationSignals::received, [&terminated] { terminated = true; });
    if (!startSocketLayer(socketLayer_)) {
        showMessage(nullptr, QStringLiteral("Windows sockets initialization failed."));
        return 1;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Orvane"));

    CMainDlg dialog(socketLayer_);
    // A logout or Ctrl+C closes the window as any close does: the settings are saved.
    QObject::connect(&termination, &TerminationSignals::received, &dialog, &QDialog::reject);
    if (terminated)
        QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
    dialog.exec();
    return 0;
}

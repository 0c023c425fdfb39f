#include "mainapp.h"

#include "maindlg.h"
#include "messages.h"
#include "terminationsignals.h"

#include <QGuiApplication>

int CMainApp::start()
{
    if (!startSocketLayer(socketLayer_)) {
        showMessage(nullptr, QStringLiteral("Windows sockets initialization failed."));
        return 1;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Orvane"));

    CMainDlg dialog(socketLayer_);
    // A logout or Ctrl+C closes the window as any close does: the settings are saved.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &dialog, &QDialog::reject);
    dialog.exec();
    return 0;
}

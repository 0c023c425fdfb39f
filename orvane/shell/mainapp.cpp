#include "mainapp.h"

#include "maindlg.h"
#include "messages.h"

#include <QCoreApplication>

int CMainApp::start()
{
    if (!startSocketLayer(socketLayer_)) {
        showMessage(nullptr, QStringLiteral("Windows sockets initialization failed."));
        return 1;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));

    CMainDlg dialog(socketLayer_);
    dialog.exec();
    return 0;
}

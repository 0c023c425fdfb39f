#include "monitorapp.h"

#include "messages.h"
#include "singleinstance.h"
#include "socketlayer.h"
#include "terminationsignals.h"

#include <QApplication>
#include <QDir>

int CMonitorApp::run(MonitorOptions options)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantry"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Vantry"));
    // A second start ends at once and shows nothing. Where no lock can be
    // made at all, Vantry runs, and says that its settings cannot be kept.
    const SingleInstance instance;
    if (instance.state() == SingleInstance::HeldByAnother)
        return 0;
    SocketLayerInfo socketLayer;
    if (!startSocketLayer(socketLayer)) {
        showMessage(nullptr, QStringLiteral("Windows sockets initialization failed."), QMessageBox::NoIcon);
        return 1;
    }
    // The tray icon is all there is: closing a dialog must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    CMainFrame frame(std::move(options));
    if (!frame.create())
        return 1;
    if (instance.state() == SingleInstance::Unavailable)
        openMessage(nullptr,
                    QStringLiteral("Vantry cannot write in %1: its settings and hosts cannot be saved.")
                        .arg(QDir::toNativeSeparators(instance.folder())));
    // A logout or Ctrl+C ends it as Exit does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &frame, &CMainFrame::exit);
    return QApplication::exec();
}

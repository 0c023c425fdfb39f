// How much a Ping run costs beyond its round trips: 50 echoes to 127.0.0.1
// through the worker and the real response tree, against the same 50 echoes
// sent straight through the ICMP library. Target: at most 1 ms per echo.

#include "maindlg.h"
#include "privatenet.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <arpa/inet.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kEchoes = 50;

double directMicrosecondsPerEcho()
{
    IcmpFunctions icmp;
    loadIcmpLibrary(icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString()), icmp);
    HANDLE handle = icmp.createFile();
    std::vector<uint8_t> data(32, 0xAA), reply(32 + sizeof(ICMP_ECHO_REPLY));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kEchoes; ++i)
        icmp.sendEcho(handle, inet_addr("127.0.0.1"), data.data(), 32, nullptr, reply.data(), reply.size(), 1000);
    const double perEcho = timer.nsecsElapsed() / 1000.0 / kEchoes;
    icmp.closeHandle(handle);
    return perEcho;
}

double workerMicrosecondsPerEcho()
{
    SocketLayerInfo socketLayer;
    startSocketLayer(socketLayer);
    CMainDlg dialog(socketLayer);
    dialog.show();
    dialog.state().options.pingTrace.packetsToSend = kEchoes;
    dialog.SelectPage(PagePing);
    const PageControls &ping = dialog.pageControls(PagePing);
    ping.box->setEditText(QStringLiteral("127.0.0.1"));
    QElapsedTimer timer;
    timer.start();
    ping.button->click();
    while (dialog.state().tools[PagePing].running)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double perEcho = timer.nsecsElapsed() / 1000.0 / kEchoes;
    if (ping.tree->topLevelItem(0)->childCount() != kEchoes)
        std::fprintf(stderr, "unexpected tree: %d replies\n", ping.tree->topLevelItem(0)->childCount());
    return perEcho;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!enterPrivateNetwork()) {
        std::fprintf(stderr, "ping_bench needs root (it runs in a private network namespace)\n");
        return 1;
    }
    QApplication app(argc, argv);
    QTemporaryDir settings; // never the user's own
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const double direct = directMicrosecondsPerEcho();
    const double worker = workerMicrosecondsPerEcho();
    std::printf("direct echo:       %8.1f us per echo\n", direct);
    std::printf("ping through tree: %8.1f us per echo (4 tree lines each)\n", worker);
    std::printf("overhead:          %8.1f us per echo (target <= 1000)\n", worker - direct);
    return 0;
}

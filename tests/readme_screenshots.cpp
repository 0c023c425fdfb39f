// Makes the README's pictures from the real windows in the lab:
//   tests/lab/lab.sh exec STATE build/bin/readme_screenshots FOLDER
#include "detailsdlg.h"
#include "lab.h"
#include "monitordriver.h"
#include "quickhost.h"
#include "windowdriver.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

bool save(QWidget &window, const QString &path)
{
    const bool saved = window.grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool orvane(const QString &folder)
{
    WindowDriver driver;
    if (!driver.open())
        return false;
    driver.window().state().options.pingTrace.packetsToSend = 20;
    driver.window().SelectPage(PagePing);
    const bool ran = driver.runToEnd(PagePing, QString::fromLatin1(lab::kServerName));
    driver.window().show();
    QTest::qWait(300);
    return ran && save(driver.window(), folder + QStringLiteral("/orvane.png")) && driver.close();
}

bool vantry(const QString &folder)
{
    QList<HostRecord> hosts;
    for (const auto &[name, description] :
         {std::pair{lab::kServerName, "File server"}, std::pair{lab::kRouter1, "Office router"},
          std::pair{lab::kSilentServer, "Printer (switched off)"}, std::pair{lab::kUnknownName, "Old backup host"}}) {
        hosts << quickHost(QString::fromLatin1(name), 1);
        hosts.last().description = QString::fromLatin1(description);
    }
    MonitorDriver driver;
    driver.storeHosts(hosts, 1);
    driver.settings()->setValue(QStringLiteral("Options/Echoes per Check"), 5); // a new install's: loss and RTT shown
    if (!driver.open())
        return false;
    for (int slot = 0; slot < 4; ++slot)
        (void)QTest::qWaitFor([&] { return driver.host(slot).status != NoResult && driver.host(slot).status != Checking; },
                        15000);
    CDetailsDlg details(driver.frame().monitor(), driver.frame().tray(), driver.frame().history());
    details.show();
    QTest::qWait(300);
    return save(details, folder + QStringLiteral("/vantry.png")) && driver.close();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: readme_screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    return orvane(folder) && vantry(folder) ? 0 : 1;
}

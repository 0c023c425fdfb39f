// Local Info in a namespace whose host name, addresses and adapters are known.

#include "localinfo.h"
#include "privatenet.h"
#include "recordedrun.h"
#include "windowdriver.h"
#include "responseview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <net/if.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// The children of the top line that reads topText.
QStringList linesUnder(const RecordingView &view, const QString &topText)
{
    for (int i = 0; i < view.lines.size(); ++i)
        if (view.lines[i].parent == 0 && view.lines[i].text == topText)
            return view.childTexts(i + 1);
    return {QStringLiteral("no top line ") + topText};
}

bool run(const char *command)
{
    return std::system(command) == 0;
}

} // namespace

class LocalInfoTest : public QObject {
    Q_OBJECT

    SocketLayerInfo socketLayer;

private slots:
    void initTestCase()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(startSocketLayer(socketLayer));
    }

    void factsOfThisComputer()
    {
        RecordedRun info;
        ToolContext ctx = info.context();
        QCOMPARE(fillLocalInfo(ctx, socketLayer), QString::fromLatin1(kTestHostName));

        // The kernel numbers the two ends of the pair; adapters come in that order.
        const bool firstIsZero = if_nametoindex("silent0") < if_nametoindex("silent1");
        const QString mac0 = QStringLiteral("MAC address: 02-00-5E-10-00-01");
        const QString mac1 = QStringLiteral("MAC address: 02-00-5E-10-00-02");
        const QString v6global = QStringLiteral("IPv6 address: 2001:2:97::1/64 (global)");
        const QString v6link0 = QStringLiteral("IPv6 address: fe80::5eff:fe10:1%silent0/64 (link)");
        const QString v6link1 = QStringLiteral("IPv6 address: fe80::5eff:fe10:2%silent1/64 (link)");
        const QStringList expected = {
            QStringLiteral("User name: root"),
            firstIsZero ? mac0 : mac1,
            firstIsZero ? mac1 : mac0,
            QStringLiteral("IP address: 127.0.1.1"),
            QStringLiteral("IP address: 127.0.1.2"),
            // Each adapter's IPv6 addresses: silent0's own and link-local ones, silent1's link-local.
            firstIsZero ? v6global : v6link1,
            firstIsZero ? v6link0 : v6global,
            firstIsZero ? v6link1 : v6link0,
            QStringLiteral("Winsock version: 1.1"),
            QStringLiteral("Winsock high version: 2.2"),
            QStringLiteral("Winsock description: %1").arg(socketLayer.description),
            QStringLiteral("System status: Running"),
            QStringLiteral("Sockets: %1").arg(socketLayer.maxSockets),
            QStringLiteral("UDP size: 65507"),
        };
        QCOMPARE(info.view.lines.first().text, QStringLiteral("orvanetest.localdomain"));
        QCOMPARE(info.view.childTexts(1), expected);
        QVERIFY(info.view.lines.first().expanded);
    }

    // Every interface, then the gateways and name servers, whatever the name.
    void interfacesGatewaysAndServers()
    {
        QVERIFY(run("ip route add default via 198.18.99.1 dev silent0"));
        QVERIFY(run("ip -6 route add default via fe80::5eff:fe10:2 dev silent0"));
        RecordedRun info;
        ToolContext ctx = info.context();
        fillLocalInfo(ctx, socketLayer);
        QVERIFY(run("ip route del default && ip -6 route del default"));

        const QStringList tops = info.view.childTexts(0);
        const QStringList interfaces = {QStringLiteral("lo: up, carrier, MTU 65536"),
                                        QStringLiteral("silent0: up, carrier, MTU 1500"),
                                        QStringLiteral("silent1: up, carrier, MTU 1500")};
        const bool firstIsZero = if_nametoindex("silent0") < if_nametoindex("silent1");
        QCOMPARE(tops,
                 (QStringList{QStringLiteral("orvanetest.localdomain"), interfaces[0], interfaces[firstIsZero ? 1 : 2],
                              interfaces[firstIsZero ? 2 : 1], QStringLiteral("Default gateways and DNS servers"),
                              QStringLiteral("Routes")}));
        QCOMPARE(linesUnder(info.view, interfaces[0]),
                 (QStringList{QStringLiteral("IPv4 address: 127.0.0.1/8 (host)"),
                              QStringLiteral("IPv6 address: ::1/128 (host)")}));
        QCOMPARE(linesUnder(info.view, interfaces[1]),
                 (QStringList{QStringLiteral("Hardware address: 02:00:5e:10:00:01"),
                              QStringLiteral("IPv6 address: 2001:2:97::1/64 (global)"),
                              QStringLiteral("IPv6 address: fe80::5eff:fe10:1%silent0/64 (link)")}));
        // Every route of the kernel's main table, the default ones too.
        const QStringList routes = linesUnder(info.view, QStringLiteral("Routes"));
        for (const QString &route : {QStringLiteral("IPv4 route: default via 198.18.99.1 (silent0)"),
                                     QStringLiteral("IPv4 route: 198.18.99.0/24 on silent0"),
                                     QStringLiteral("IPv6 route: 2001:2:97::/64 on silent0"),
                                     QStringLiteral("IPv6 route: default via fe80::5eff:fe10:2%silent0 (silent0)")})
            QVERIFY2(routes.contains(route), qPrintable(routes.join(QLatin1Char('\n'))));
        QCOMPARE(linesUnder(info.view, QStringLiteral("Default gateways and DNS servers")),
                 (QStringList{QStringLiteral("IPv4 default gateway: 198.18.99.1 (silent0)"),
                              QStringLiteral("IPv6 default gateway: fe80::5eff:fe10:2%silent0 (silent0)"),
                              QStringLiteral("IPv4 DNS server: 127.0.0.1")}));
        // Addresses carry their records, so Send To takes them.
        const auto gateway = std::find_if(info.view.lines.begin(), info.view.lines.end(), [](const auto &line) {
            return line.text.startsWith(QLatin1String("IPv4 default gateway"));
        });
        QCOMPARE(gateway->record.address.toString(), QStringLiteral("198.18.99.1"));
        for (int i = 0; i < info.view.lines.size(); ++i)
            QVERIFY(info.view.lines[i].parent != 0 || info.view.lines[i].expanded);
    }

    void hostNameThatDoesNotResolve()
    {
        QVERIFY(sethostname("unknownhost", 11) == 0);
        RecordedRun info;
        ToolContext ctx = info.context();
        const QString shown = fillLocalInfo(ctx, socketLayer);
        QVERIFY(sethostname(kTestHostName, strlen(kTestHostName)) == 0);
        QCOMPARE(shown, QStringLiteral("unknownhost"));
        QCOMPARE(info.view.lines[0].text, QStringLiteral("unknownhost"));
        QCOMPARE(info.view.childTexts(1).size(), 1);
        QCOMPARE(info.view.lines[1].image, int(ImageFailure));
        QVERIFY(info.view.lines[1].text.startsWith(QLatin1String("WSA"))); // the text whole, not split
        // One line among the rest: the machine is still shown.
        const QStringList tops = info.view.childTexts(0);
        QCOMPARE(tops.size(), 6);
        QCOMPARE(tops[1], QStringLiteral("lo: up, carrier, MTU 65536"));
        QCOMPARE(
            linesUnder(info.view, QStringLiteral("Default gateways and DNS servers")),
            (QStringList{QStringLiteral("IPv4 default gateway: none"), QStringLiteral("IPv6 default gateway: none"),
                         QStringLiteral("IPv4 DNS server: 127.0.0.1")}));
    }

    // Through the window: filled at start-up, replaced whole by Refresh (Enter).
    void refreshReplacesTheTree()
    {
        WindowDriver driver;
        QVERIFY(driver.open());
        const PageControls &page = driver.page(PageLocalInfo);
        QCOMPARE(static_cast<QLineEdit *>(page.input)->text(), QString::fromLatin1(kTestHostName));
        QCOMPARE(driver.window().localHostName(), QString::fromLatin1(kTestHostName));
        QCOMPARE(page.tree->log().runCount(), 6);
        QCOMPARE(page.tree->log().run(0)->childCount(), 14);
        QTest::keyClick(&driver.window(), Qt::Key_Return);
        QCOMPARE(page.tree->log().runCount(), 6);
        QCOMPARE(page.tree->log().run(0)->text(0), QStringLiteral("orvanetest.localdomain"));
        QVERIFY(driver.close());
    }
};

ORVANE_NETWORK_TEST_MAIN(LocalInfoTest)
#include "localinfo_test.moc"

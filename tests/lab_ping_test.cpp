// The Ping page against the lab: routers, a silent host, a rejected subnet and
// the lab's DNS.

#include "lab.h"
#include "recordedrun.h"
#include "windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include "responseview.h"

class LabPingTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

    const LogLine *pingOnce(const QString &host, int packets = 1)
    {
        driver.window().state().options.pingTrace.packetsToSend = packets;
        driver.window().state().options.pingTrace.pingTimeout = 1;
        return driver.runToEnd(PagePing, host);
    }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
    }
    void cleanup() { QVERIFY(driver.close()); }

    void acrossBothRouters()
    {
        const LogLine *top = pingOnce(QString::fromLatin1(lab::kServerName), 2);
        QVERIFY(top);
        QCOMPARE(top->text(0), QString::fromLatin1(lab::kServerName));
        QCOMPARE(withoutRoundTrips(childTexts(top).mid(0, 2).join(QLatin1Char('\n'))),
                 QStringList(2, QStringLiteral("Reply from 198.18.3.2: Host is alive (# ms)")).join(QLatin1Char('\n')));
        QVERIFY(
            childTexts(top).at(2).startsWith(QLatin1String("Sent 2, received 2, lost 0 (0%); RTT min/avg/max/mdev ")));
        QCOMPARE(childTexts(top->child(0)).last(), QStringLiteral("TTL: 62")); // two hops back
        QCOMPARE(driver.page(PagePing).box->itemText(0), QString::fromLatin1(lab::kServerName));
    }

    void silentHostTimesOut()
    {
        const LogLine *top = pingOnce(QString::fromLatin1(lab::kSilentServer));
        QVERIFY(top);
        QCOMPARE(
            childTexts(top),
            (QStringList{"Request timed out", "Sent 1, received 0, lost 1 (100%); RTT min/avg/max/mdev -/-/-/- ms"}));
    }

    void routerReportsUnreachable()
    {
        const LogLine *top = pingOnce(QString::fromLatin1(lab::kRejected));
        QVERIFY(top);
        QCOMPARE(childTexts(top),
                 (QStringList{"Reply from 198.18.1.1: Destination host unreachable",
                              "Sent 1, received 0, lost 1 (100%); RTT min/avg/max/mdev -/-/-/- ms"}));
        const QStringList details = childTexts(top->child(0));
        QCOMPARE(details.size(), 3);
        QVERIFY(details[0].startsWith(QLatin1String("Packet size: ")));
        QVERIFY(details[1].startsWith(QLatin1String("RTT: ")));
        QCOMPARE(details[2], QStringLiteral("TTL: 64")); // r1 is one hop away
    }

    void unknownNameFailsLookup()
    {
        const LogLine *top = pingOnce(QString::fromLatin1(lab::kUnknownName));
        QVERIFY(top);
        QCOMPARE(top->text(0), QString::fromLatin1(lab::kUnknownName));
        QCOMPARE(childTexts(top), QStringList{QStringLiteral("Host lookup failed")});
        QCOMPARE(childTexts(top->child(0)),
                 (QStringList{QStringLiteral("Error: 11001"), QStringLiteral("Code: WSAHOST_NOT_FOUND"),
                              QStringLiteral("Description: Host not found")}));
        QCOMPARE(driver.page(PagePing).box->count(), 0);
    }
};

ORVANE_LAB_TEST_MAIN(LabPingTest)
#include "lab_ping_test.moc"

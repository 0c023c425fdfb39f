// Every tool but the Scanner with IPv6 targets in the lab, and names of both
// families under each "Addresses" choice.
#include "lab.h"
#include "recordedrun.h"
#include "windowdriver.h"

#include "responseview.h"
#include <QtTest>

namespace {

// A run's lines one level down, each with its first detail (if any) after " | ",
// round trips and clock readings left out as they vary.
QStringList linesOf(const LogLine *top)
{
    static const QRegularExpression varying(QStringLiteral("(RTT: |RTT min/avg/max/mdev |Daytime: |Time: |Date: "
                                                           "|Difference: ).*"));
    QStringList lines;
    for (int i = 0; i < top->childCount(); ++i) {
        const LogLine *line = top->child(i);
        QString text = line->text(0);
        if (line->childCount() > 0)
            text += QStringLiteral(" | ") + line->child(0)->text(0);
        lines << withoutRoundTrips(text).replace(varying, QStringLiteral("\\1…"));
    }
    return lines;
}

} // namespace

class LabIpv6Test : public QObject {
    Q_OBJECT

    WindowDriver driver;
    PingTraceOptions &options() { return driver.window().state().options.pingTrace; }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
        options().packetsToSend = 2;
        options().pingTimeout = 1;
        options().numberOfHops = 5;
        options().timeProtocol = TimeService; // the lab's IPv6 time server speaks RFC 868
        driver.window().state().options.services.services = {
            {QStringLiteral("13"), QStringLiteral("TCP"), QStringLiteral("Daytime")},
            {QStringLiteral("7"), QStringLiteral("UDP"), QStringLiteral("Echo")}};
    }
    void cleanup() { QVERIFY(driver.close()); }

    void toolsWithIpv6Targets_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("atOnce"); // Trace probes at once
        QTest::addColumn<QStringList>("lines");
        const QString alive = QStringLiteral("Reply from 2001:2:0:3::2: Host is alive (# ms) | Packet size: 32 bytes");
        const QString summary = QStringLiteral("Sent 2, received 2, lost 0 (0%); RTT min/avg/max/mdev …");
        const QStringList hops{"r1.lab.test [2001:2:0:1::1] | Hop: #1", "r2.lab.test [2001:2:0:2::2] | Hop: #2",
                               "dual.lab.test [2001:2:0:3::2] | Hop: #3"};
        QTest::newRow("ping an address") << int(PagePing) << lab::kServerV6 << 1 << QStringList{alive, alive, summary};
        QTest::newRow("ping an address in brackets")
            << int(PagePing) << QStringLiteral("[2001:2:0:3::2]") << 1 << QStringList{alive, alive, summary};
        QTest::newRow("ping an IPv6-only name")
            << int(PagePing) << lab::kV6OnlyName << 1 << QStringList{alive, alive, summary};
        QTest::newRow("ping a silent address")
            << int(PagePing) << lab::kSilentServerV6 << 1
            << QStringList{"Request timed out", "Request timed out",
                           "Sent 2, received 0, lost 2 (100%); RTT min/avg/max/mdev …"};
        const QString rejected =
            QStringLiteral("Reply from 2001:2:0:1::1: Destination host unreachable | Packet size: 0 bytes");
        QTest::newRow("ping an address a router rejects")
            << int(PagePing) << lab::kRejectedV6 << 1
            << QStringList{rejected, rejected, "Sent 2, received 0, lost 2 (100%); RTT min/avg/max/mdev …"};
        QTest::newRow("trace, one probe at a time") << int(PageTrace) << lab::kV6OnlyName << 1 << hops;
        QTest::newRow("trace, probes at once") << int(PageTrace) << lab::kV6OnlyName << 16 << hops;
        QTest::newRow("lookup an IPv6-only name")
            << int(PageLookup) << lab::kV6OnlyName << 1
            << QStringList{"Official name: v6only.lab.test", "IP address: 2001:2:0:3::2"};
        QTest::newRow("lookup an IPv6 address")
            << int(PageLookup) << lab::kServerV6 << 1
            << QStringList{"Official name: dual.lab.test", "IP address: 2001:2:0:3::2"};
        QTest::newRow("daytime") << int(PageDaytime) << lab::kServerV6 << 1 << QStringList{"Daytime: …"};
        QTest::newRow("time") << int(PageTime) << lab::kServerV6 << 1
                              << QStringList{"Time: …", "Date: …", "Difference: …"};
        QTest::newRow("services over TCP and UDP")
            << int(PageServices) << lab::kServerV6 << 1 << QStringList{"Port 13 (Daytime): Yes", "Port 7 (Echo): Yes"};
    }
    void toolsWithIpv6Targets()
    {
        QFETCH(int, page);
        QFETCH(QString, target);
        QFETCH(int, atOnce);
        QFETCH(QStringList, lines);
        options().traceParallel = atOnce;
        const LogLine *top = driver.runToEnd(page, target);
        QVERIFY(top);
        QCOMPARE(top->text(0), page == PageTrace ? QStringLiteral("Trace route to %1").arg(target) : target);
        QCOMPARE(linesOf(top), lines);
    }

    // The choice decides which address of a name every tool uses.
    void addressesChoice_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("firstLine");
        const QString fromV6 = QStringLiteral("Reply from 2001:2:0:3::2: Host is alive (# ms)");
        const QString fromV4 = QStringLiteral("Reply from 198.18.3.2: Host is alive (# ms)");
        QTest::newRow("both families, automatic") << lab::kDualName << 0 << fromV6;
        QTest::newRow("both families, IPv4 only") << lab::kDualName << 4 << fromV4;
        QTest::newRow("both families, IPv6 only") << lab::kDualName << 6 << fromV6;
        QTest::newRow("IPv6-only name, IPv4 only") << lab::kV6OnlyName << 4 << QStringLiteral("Host lookup failed");
        QTest::newRow("IPv4-only name, IPv6 only") << lab::kServerName << 6 << QStringLiteral("Host lookup failed");
        QTest::newRow("IPv4-only name, automatic") << lab::kServerName << 0 << fromV4;
        QTest::newRow("an address literal whatever the choice") << lab::kServer << 6 << fromV4;
    }
    void addressesChoice()
    {
        QFETCH(QString, target);
        QFETCH(int, family);
        QFETCH(QString, firstLine);
        options().addressFamily = family;
        const LogLine *top = driver.runToEnd(PagePing, target);
        QVERIFY(top);
        QVERIFY(top->childCount() > 0);
        QCOMPARE(withoutRoundTrips(top->child(0)->text(0)), firstLine);
    }

    // Finger and Whois over IPv6, and a name whose first address refuses
    // (a router rejects it) falling back to the next one.
    void textQueries_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("answerStart");
        QTest::newRow("finger an IPv6 address") << int(PageFinger) << QStringLiteral("labuser@2001:2:0:3::2")
                                                << QStringLiteral("Trying to Finger labuser@2001:2:0:3::2...\r\n");
        QTest::newRow("whois at an IPv6 server")
            << int(PageWhois) << QString::fromLatin1(lab::kServerV6) << QStringLiteral("Query: example.test\r\n");
        QTest::newRow("whois, first address rejected")
            << int(PageWhois) << QString::fromLatin1(lab::kFallbackName) << QStringLiteral("Query: example.test\r\n");
    }
    void textQueries()
    {
        QFETCH(int, page);
        QFETCH(QString, query);
        QFETCH(QString, answerStart);
        QString text = query;
        if (page == PageWhois) {
            WhoisOptions &whois = driver.window().state().options.whois;
            whois.autodetect = false;
            whois.server = query;
            whois.port = 43;
            text = QStringLiteral("example.test");
            // Whois waits the Timeout option for a connect; the kernel gives
            // up on the rejected address at its first SYN retry, after 1 s.
            options().pingTimeout = 2;
        }
        const QString answer = driver.textQuery(page, text);
        QVERIFY2(answer.contains(answerStart), qPrintable(answer));
        if (page == PageFinger)
            QVERIFY2(answer.contains(QLatin1String("Login: labuser")), qPrintable(answer));
    }
};

ORVANE_LAB_TEST_MAIN(LabIpv6Test)
#include "lab_ipv6_test.moc"

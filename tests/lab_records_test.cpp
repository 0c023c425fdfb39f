// What each tool's lines stand for, as records, in one lab run per case; and
// the window's feed that announces every record as it lands.
#include "lab.h"
#include "ipaddressfield.h"
#include "windowdriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include "responseview.h"
#include "ipaddressfield.h"
#include "scannertab.h"

#include <QtTest>

namespace {

// A record in a line: its kind and the fields it carries (times only as present).
QString summary(const LineRecord &record)
{
    QStringList parts{QString::fromLatin1(lineKindName(record.kind))};
    if (!record.name.isEmpty())
        parts << record.name;
    if (!record.address.isNull())
        parts << record.address.toString();
    if (record.hop)
        parts << QStringLiteral("#%1").arg(record.hop);
    if (record.roundTripUs)
        parts << QStringLiteral("rtt");
    if (record.ttl >= 0)
        parts << QStringLiteral("ttl");
    if (record.status)
        parts << QStringLiteral("status %1").arg(record.status);
    return parts.join(QLatin1Char(' '));
}

void collect(const LogLine *item, QStringList &records)
{
    records << summary(item->record());
    for (int i = 0; i < item->childCount(); ++i)
        collect(item->child(i), records);
}

ServiceEntry service(const char *port, const char *description)
{
    return {QString::fromLatin1(port), QStringLiteral("TCP"), QString::fromLatin1(description)};
}

} // namespace

class LabRecordsTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
        OptionValues &options = driver.window().state().options;
        options.pingTrace.packetsToSend = 2;
        options.pingTrace.pingTimeout = 1;
        options.pingTrace.traceParallel = 1;
        options.services.services = {service("13", "Daytime"), service("10", "Closed")};
        options.scanner.enabled = false;
        options.scanner.parallel = 1;
    }
    void cleanup() { QVERIFY(driver.close()); }

    void recordsOfEachTool_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("records"); // the run's lines, depth first
        const QString srv = QStringLiteral("srv.lab.test 198.18.3.2");
        const QString reply = QStringLiteral("reply 198.18.3.2 rtt ttl");
        const QString plain = QStringLiteral("plain");
        QTest::newRow("ping") << int(PagePing) << lab::kServerName
                              << QStringList{
                                     "run-ended " + srv, reply, plain, plain, plain, reply, plain, plain, plain, plain};
        QTest::newRow("ping of a silent host")
            << int(PagePing) << lab::kSilentServer
            << QStringList{"run-ended 198.18.3.3 198.18.3.3", "timeout 198.18.3.3 status 11010",
                           "timeout 198.18.3.3 status 11010", plain};
        QTest::newRow("trace") << int(PageTrace) << lab::kServerName
                               << QStringList{"run-ended " + srv,
                                              "hop r1.lab.test 198.18.1.1 #1 rtt ttl status 11013",
                                              plain,
                                              plain,
                                              "hop r2.lab.test 198.18.2.2 #2 rtt ttl status 11013",
                                              plain,
                                              plain,
                                              "hop srv.lab.test 198.18.3.2 #3 rtt ttl",
                                              plain,
                                              plain};
        QTest::newRow("lookup") << int(PageLookup) << lab::kServerName
                                << QStringList{"run-ended srv.lab.test", "name srv.lab.test", "address 198.18.3.2"};
        QTest::newRow("lookup of an unknown name")
            << int(PageLookup) << lab::kUnknownName
            << QStringList{"run-ended nosuch.lab.test", "failure status 11001", plain, plain, plain};
        QTest::newRow("services") << int(PageServices) << lab::kServerName
                                  << QStringList{"run-ended " + srv,
                                                 "service Daytime 198.18.3.2 status 1",
                                                 "service Closed 198.18.3.2",
                                                 plain,
                                                 plain,
                                                 plain};
    }
    void recordsOfEachTool()
    {
        QFETCH(int, page);
        QFETCH(QString, target);
        QFETCH(QStringList, records);
        QSignalSpy landed(&driver.window().results(), &ResultFeed::recordLanded);
        const LogLine *top = driver.runToEnd(page, target);
        QVERIFY(top);
        QStringList found;
        collect(top, found);
        QCOMPARE(found, records);
        // Every line was announced, and the run's end with it.
        QVERIFY(landed.count() > records.size());
        QCOMPARE(landed.last().at(0).toInt(), page);
        QCOMPARE(summary(landed.last().at(2).value<LineRecord>()), records.first());
    }

    void scannerRowsCarryTheirAddress()
    {
        driver.window().SelectPage(PageScanner);
        driver.tab<ScannerTab>(PageScanner).address()->setText(QStringLiteral("198.18.3.254"));
        QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageScanner));
        ResponseView *list = driver.page(PageScanner).tree;
        QStringList found;
        for (int i = 0; i < list->log().runCount(); ++i)
            collect(list->log().run(i), found);
        QCOMPARE(found, (QStringList{"scan-row 198.18.3.254 status 3", "scan-row 198.18.3.255 status 3"}));
    }
};

ORVANE_LAB_TEST_MAIN(LabRecordsTest)
#include "lab_records_test.moc"

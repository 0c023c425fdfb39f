// The run log without widgets: statistics as records arrive, lines announced
// to views in batches while readers see every line at once, and the exports.
#include "icmpapi.h"
#include "runlog.h"
#include "csvreader.h"
#include "hardwareaddress.h"

#include <QFile>
#include "runlogexport.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

LineRecord reply(uint32_t us, int status = IP_SUCCESS)
{
    LineRecord record;
    record.kind = LineKind::Reply;
    record.roundTripUs = us;
    record.status = status;
    return record;
}

LineRecord timeout(int hop = 0)
{
    LineRecord record;
    record.kind = LineKind::Timeout;
    record.hop = hop;
    return record;
}

LineRecord hop(int number, uint32_t us)
{
    LineRecord record;
    record.kind = LineKind::Hop;
    record.hop = number;
    record.roundTripUs = us;
    return record;
}

} // namespace

Q_DECLARE_METATYPE(QList<LineRecord>)

class RunLogTest : public QObject {
    Q_OBJECT

private slots:
    // Makers from the IEEE registries: the longest block wins, a quoted
    // name keeps its comma, a locally administered address has none.
    void hardwareMakers_data()
    {
        QTest::addColumn<quint64>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("maker");
        QTest::newRow("main block") << quint64(0x00000c123456) << "00:00:0c:12:34:56"
                                    << "Cisco Systems, Inc";
        QTest::newRow("medium block") << quint64(0x208593b12345) << "20:85:93:b1:23:45"
                                      << "IOG Products LLC";
        QTest::newRow("local") << quint64(0x02005e000013) << "02:00:5e:00:00:13"
                               << "";
        QTest::newRow("none") << quint64(0) << ""
                              << "";
    }
    void hardwareMakers()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/ieee-data/oui.csv")))
            QSKIP("the IEEE registries (ieee-data) are not installed");
        QFETCH(quint64, address);
        QTEST(hardwareAddressText(address), "text");
        QTEST(hardwareVendor(address), "maker");
    }

    void statistics_data()
    {
        QTest::addColumn<QList<LineRecord>>("records");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("received");
        QTest::addColumn<double>("minMs");
        QTest::addColumn<double>("avgMs");
        QTest::addColumn<double>("maxMs");
        QTest::addColumn<double>("stdevMs");
        QTest::addColumn<double>("jitterMs");
        QTest::newRow("answered") << QList<LineRecord>{reply(1000), reply(3000), reply(2000)} << 3 << 3 << 1.0 << 2.0
                                  << 3.0 << 0.8165 << 1.5;
        // An answer from a router that says unreachable counts as lost.
        QTest::newRow("lost and refused")
            << QList<LineRecord>{reply(500), timeout(), reply(900, IP_DEST_HOST_UNREACHABLE)} << 3 << 1 << 0.5 << 0.5
            << 0.5 << 0.0 << 0.0;
        QTest::newRow("nothing answered")
            << QList<LineRecord>{timeout(), timeout()} << 2 << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void statistics()
    {
        QFETCH(QList<LineRecord>, records);
        RunLog log;
        LogLine *run = log.insertLine(nullptr, QStringLiteral("host"), ImageComputer);
        for (const LineRecord &record : records)
            log.insertLine(run, QStringLiteral("line"), ImageDetail, record);
        const RunStatistics &echoes = RunLog::summary(run).echoes;
        QTEST(echoes.sent(), "sent");
        QTEST(echoes.received(), "received");
        QFETCH(double, minMs);
        QFETCH(double, avgMs);
        QFETCH(double, maxMs);
        QFETCH(double, stdevMs);
        QFETCH(double, jitterMs);
        QVERIFY(qAbs(echoes.minMs() - minMs) < 1e-3);
        QVERIFY(qAbs(echoes.avgMs() - avgMs) < 1e-3);
        QVERIFY(qAbs(echoes.maxMs() - maxMs) < 1e-3);
        QVERIFY(qAbs(echoes.stdevMs() - stdevMs) < 1e-3);
        QVERIFY(qAbs(echoes.jitterMs() - jitterMs) < 1e-3);
    }

    // Hops are counted each on its own, however deep their lines sit.
    void hopStatistics()
    {
        RunLog log;
        LogLine *run = log.insertLine(nullptr, QStringLiteral("host"), ImageComputer);
        log.insertLine(run, QStringLiteral("r1"), ImageComputer, hop(1, 400));
        log.insertLine(run, QStringLiteral("Request timed out"), ImageFailure, timeout(2));
        LogLine *third = log.insertLine(run, QStringLiteral("srv"), ImageComputer, hop(3, 1200));
        log.insertLine(third, QStringLiteral("RTT: 1 ms"), ImageDetail);
        const RunSummary &summary = RunLog::summary(third);
        QCOMPARE(summary.hops.size(), size_t(3));
        QCOMPARE(summary.hops.at(1).received(), 1);
        QCOMPARE(summary.hops.at(2).lost(), 1);
        QCOMPARE(summary.hops.at(3).maxMs(), 1.2);
        QCOMPARE(summary.echoes.sent(), 0);
    }

    // Views learn of lines in batches; the log's readers see every line at
    // once, so a save during a run misses nothing.
    void linesJoinViewsInBatches()
    {
        RunLog log;
        QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy opened(&log, &RunLog::runFirstShown);
        LogLine *run = log.insertLine(nullptr, QStringLiteral("srv.lab.test"), ImageComputer);
        LogLine *line = log.insertLine(run, QStringLiteral("Reply"), ImageSuccess, reply(800));
        log.insertLine(line, QStringLiteral("RTT: 0 ms"), ImageDetail);
        QCOMPARE(log.rowCount(), 0);
        QCOMPARE(log.lineCount(), 3);
        QCOMPARE(QString::fromUtf8(exportLog(log, ExportFormat::Text)),
                 QStringLiteral("srv.lab.test\n  Reply\n    RTT: 0 ms\n"));

        QTRY_COMPARE(log.rowCount(), 1);
        const QModelIndex top = log.index(0, 0);
        QCOMPARE(log.rowCount(top), 1);
        QCOMPARE(log.rowCount(log.index(0, 0, top)), 1);
        QCOMPARE(opened.size(), 1);

        // Later lines of a shown run join it; changes to shown lines are announced.
        log.insertLine(run, QStringLiteral("Summary"), ImageDetail);
        QSignalSpy changed(&log, &QAbstractItemModel::dataChanged);
        log.setText(run, 0, QStringLiteral("srv.lab.test (done)"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(log.data(top).toString(), QStringLiteral("srv.lab.test (done)"));
        log.announcePending();
        QCOMPARE(log.rowCount(top), 2);
        QCOMPARE(opened.size(), 1); // the run opened once
        QCOMPARE(log.data(log.index(0, 0, top), RunLog::RecordRole).value<LineRecord>().roundTripUs, 800u);
        QCOMPARE(RunLog::lineAt(log.index(1, 0, top))->text(), QStringLiteral("Summary"));

        log.clear();
        QCOMPARE(log.rowCount(), 0);
        QCOMPARE(log.lineCount(), 0);
    }

    void listColumns()
    {
        RunLog log({QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Status")});
        log.setAnnounceEveryMs(0);
        QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
        LogLine *row = log.insertLine(nullptr, QStringLiteral("srv.lab.test"), ImageComputer);
        log.setText(row, 1, QStringLiteral("198.18.3.2"));
        log.setText(row, 2, QStringLiteral("Host is alive"));
        QCOMPARE(log.columnCount(), 3);
        QCOMPARE(log.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Status"));
        QCOMPARE(log.data(log.index(0, 1)).toString(), QStringLiteral("198.18.3.2"));
        QCOMPARE(QString::fromUtf8(exportLog(log, ExportFormat::Text)),
                 QStringLiteral("srv.lab.test\t198.18.3.2\tHost is alive\n"));
    }

    // Text from peers that a spreadsheet would run as a formula is kept as text.
    void csvCellsStayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "srv.lab.test"
                               << "srv.lab.test";
        QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"y\")"
                                << "'=HYPERLINK(\"http://x\",\"y\")";
        QTest::newRow("plus") << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("command") << "=cmd|' /C calc'!A0"
                                 << "'=cmd|' /C calc'!A0";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "'\r=1";
        QTest::newRow("inner equals") << "a=b, c"
                                      << "a=b, c";
    }
    void csvCellsStayText()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        RunLog log;
        LineRecord named;
        named.kind = LineKind::HostName;
        named.name = text;
        LogLine *run = log.insertLine(nullptr, QStringLiteral("query"), ImageComputer);
        log.insertLine(run, text, ImageDetail, named);
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(exportLog(log, ExportFormat::Csv)));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2].value(2), cell); // text
        QCOMPARE(rows[2].value(4), cell); // name
        // A transcript's lines lose their carriage returns before they are written.
        const QList<QStringList> transcript =
            parseCsv(QString::fromUtf8(exportTranscript(text + QStringLiteral("\n"), ExportFormat::Csv)));
        if (!text.contains(QLatin1Char('\r')))
            QCOMPARE(transcript.value(1).value(1), cell);

        // JSON keeps the text exactly.
        const QJsonObject json = QJsonDocument::fromJson(exportLog(log, ExportFormat::Json)).object();
        const QJsonObject line = json[QStringLiteral("runs")][0][QStringLiteral("lines")][0].toObject();
        QCOMPARE(line[QStringLiteral("text")].toString(), text);
    }
};

QTEST_GUILESS_MAIN(RunLogTest)
#include "runlog_test.moc"

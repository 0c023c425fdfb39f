// A watched route's table without widgets: each hop's loss and round trips,
// the addresses it answered from, what counts as a router limiting its
// answers, the graph's bounded hour and the files.
#include "hopwatch.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <arpa/inet.h>

#include <algorithm>

namespace {

const IpAddress kA = *IpAddress::parse(QStringLiteral("198.18.1.1"));
const IpAddress kB = *IpAddress::parse(QStringLiteral("198.18.9.1"));

// One pattern per hop, a letter a round: 'a' answered from A in 1 ms, 'b'
// from B in 3 ms, '.' lost.
void feed(HopWatch &watch, const QStringList &hops)
{
    watch.start({QStringLiteral("srv.lab.test"), kA,
                 QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::OffsetFromUTC, 3600), QStringLiteral("198.18.1.2"),
                 QStringLiteral("ICMP echo"), 32, 1000},
                int(hops.size()));
    for (int round = 0; round < hops.first().size(); ++round) {
        std::vector<HopProbe> probes;
        for (int hop = 0; hop < hops.size(); ++hop) {
            const QChar kind = hops[hop][round];
            HopProbe probe{hop + 1, std::nullopt, QString(), std::nullopt, round * 1000};
            if (kind != QLatin1Char('.')) {
                probe.from = kind == QLatin1Char('a') ? kA : kB;
                probe.name = kind == QLatin1Char('a') ? QStringLiteral("a.lab.test") : QString();
                probe.roundTripUs = kind == QLatin1Char('a') ? 1000 : 3000;
            }
            probes.push_back(probe);
        }
        watch.add(probes);
        watch.endRound();
    }
}

QStringList column(const HopWatch &watch, int column)
{
    QStringList texts;
    for (int row = 0; row < watch.hopCount(); ++row)
        texts << watch.cellText(row, column);
    return texts;
}

} // namespace

class HopWatchTest : public QObject {
    Q_OBJECT

private slots:
    // Patterns repeated: a router's limit shows only over enough rounds,
    // and sampling noise is never taken for one.
    void lossAndRateLimiting_data()
    {
        QTest::addColumn<QStringList>("hops");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QStringList>("loss");
        QTest::addColumn<int>("firstRealLoss");
        QTest::newRow("clean") << QStringList{"aaaa", "aaaa", "aaaa"} << 10 << QStringList{"0.0", "0.0", "0.0"} << 0;
        QTest::newRow("a router limits its answers")
            << QStringList{"aaaa", "a.a.", "aaaa"} << 10 << QStringList{"0.0", "50.0 *", "0.0"} << 0;
        QTest::newRow("too few rounds to tell a limit from loss")
            << QStringList{"aaaa", "a.a.", "aaaa"} << 1 << QStringList{"0.0", "50.0", "0.0"}
            << int(HopWatch::kNotEnoughRounds);
        QTest::newRow("the path loses from hop 2")
            << QStringList{"aaaa", "a.a.", "a.a."} << 10 << QStringList{"0.0", "50.0", "50.0"} << 2;
        // 35 % against 25 % over 100 rounds: within what chance gives.
        QTest::newRow("random loss from hop 2")
            << QStringList{"aaa....aaa...aaaaaaa", "a.aaaaa.aaa.aaa.a.aa"} << 5 << QStringList{"35.0", "25.0"} << 1;
        QTest::newRow("limited, then real loss")
            << QStringList{"a...", "aaa.", "aaa."} << 10 << QStringList{"75.0 *", "25.0", "25.0"} << 2;
        QTest::newRow("a silent hop") << QStringList{"aaaa", "....", "aaaa"} << 10
                                      << QStringList{"0.0", "100.0 *", "0.0"} << 0;
        QTest::newRow("the target lost") << QStringList{"aaaa", "aaaa", "...."} << 1
                                         << QStringList{"0.0", "0.0", "100.0"} << 3;
    }
    void lossAndRateLimiting()
    {
        QFETCH(QStringList, hops);
        QFETCH(int, repeat);
        for (QString &hop : hops)
            hop = hop.repeated(repeat);
        HopWatch watch;
        QAbstractItemModelTester tester(&watch, QAbstractItemModelTester::FailureReportingMode::QtTest);
        feed(watch, hops);
        QTEST(column(watch, HopWatch::LossPercent), "loss");
        QTEST(watch.firstRealLoss(), "firstRealLoss");
        const int rounds = int(hops.first().size());
        QCOMPARE(watch.rounds(), rounds);
        QCOMPARE(column(watch, HopWatch::Sent), QStringList(hops.size(), QString::number(rounds)));
    }

    // A hop answering from a new address every probe keeps a few, the most
    // frequent, and counts the rest: the table stays small however long it runs.
    void everNewAddressesAreBounded()
    {
        HopWatch watch;
        watch.start({}, 1);
        for (int round = 0; round < 1000; ++round) {
            const bool frequent = round % 2 == 0;
            const IpAddress from = frequent ? kA : IpAddress::fromIPv4(htonl(0x0A000000u + uint32_t(round)));
            watch.add({{1, from, QString(), 1000, round * 100}});
            watch.endRound();
        }
        QCOMPARE(int(watch.hop(0).seen.size()), HopWatch::kAddressesKept);
        QVERIFY(std::any_of(watch.hop(0).seen.begin(), watch.hop(0).seen.end(),
                            [](const HopWatch::Seen &seen) { return seen.address == kA && seen.count == 500; }));
        QVERIFY2(watch.cellText(0, HopWatch::Address).endsWith(QLatin1String(", others (49%)")),
                 qPrintable(watch.cellText(0, HopWatch::Address)));
        QCOMPARE(watch.hop(0).statistics.received(), 1000);
    }

    // Figures with two decimals; a silent hop says so and shows no times.
    void figures()
    {
        HopWatch watch;
        feed(watch, {"aabb", "...."});
        QStringList first;
        for (int column = 0; column < HopWatch::ColumnCount; ++column)
            first << watch.cellText(0, column);
        // Last 3, mean 2, best 1, worst 3, deviation 1, jitter (0+2+0)/3.
        QCOMPARE(first,
                 (QStringList{"1", "198.18.9.1", "198.18.9.1 (50%), 198.18.1.1 (50%)", "0.0", "4", "3.00", "2.00",
                              "1.00", "3.00", "1.00", "0.67"}));
        QCOMPARE(watch.cellText(1, HopWatch::Host), QStringLiteral("(no answer)"));
        QCOMPARE(watch.cellText(1, HopWatch::Avg), QString());
        QCOMPARE(watch.hop(0).seen.front().address, kB); // the newest first
        QCOMPARE(watch.data(watch.index(1, HopWatch::LossPercent), Qt::ToolTipRole).isValid(), false);
    }

    // The graph keeps the last hour of a hop's probes, however long the watch.
    void graphKeepsAnHour()
    {
        HopWatch watch;
        watch.start({}, 1);
        const qint64 hour = HopWatch::kGraphWindowMs;
        for (qint64 at : {qint64(0), hour / 2, hour + hour / 2, 3 * hour})
            watch.add({HopProbe{1, kA, QString(), 1000, at}});
        QCOMPARE(watch.hop(0).recent.size(), size_t(1));
        QCOMPARE(watch.hop(0).statistics.sent(), 4); // the figures count every probe
    }

    // A hop that answers from a new address two rounds in a row changed
    // route, at the first of them; a stray answer, a silent round or the
    // old address back before the second round is no change.
    void routeChanges_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<qint64>>("changedAtMs"); // each change's first round, in ms
        QTest::newRow("steady") << "aaaaaa" << QList<qint64>{};
        QTest::newRow("one stray answer") << "aabaaa" << QList<qint64>{};
        QTest::newRow("changed") << "aabbbb" << QList<qint64>{2000};
        QTest::newRow("changed across a silent round") << "aab.bb" << QList<qint64>{2000};
        QTest::newRow("changed and back") << "aabbaa" << QList<qint64>{2000, 4000};
        QTest::newRow("never settled") << "ababab" << QList<qint64>{};
    }
    void routeChanges()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<qint64>, changedAtMs);
        HopWatch watch;
        feed(watch, {QStringLiteral("a").repeated(pattern.size()), pattern});
        QList<qint64> found;
        for (const RouteEvent &event : watch.events()) {
            QCOMPARE(event.hop, 2);
            found << event.atMs;
        }
        QCOMPARE(found, changedAtMs);
        QCOMPARE(watch.eventCount(), int(changedAtMs.size()));
        if (changedAtMs.isEmpty())
            return;
        const RouteEvent &first = watch.events().front();
        QCOMPARE(first.from, kA);
        QCOMPARE(first.to, kB);
        QVERIFY(first.text().endsWith(QStringLiteral(" hop 2: 198.18.1.1 → 198.18.9.1")));
        QVERIFY2(watch.lossSummary().contains(QStringLiteral("the route changed %1 time(s)").arg(changedAtMs.size())),
                 qPrintable(watch.lossSummary()));
        // Every export has them: JSON events, CSV event rows, text lines.
        const QJsonArray events = QJsonDocument::fromJson(exportHopWatch(watch, ExportFormat::Json))
                                      .object()[QStringLiteral("events")]
                                      .toArray();
        QCOMPARE(events.size(), changedAtMs.size());
        QCOMPARE(events[0][QStringLiteral("hop")].toInt(), 2);
        QCOMPARE(events[0][QStringLiteral("from")].toString(), QStringLiteral("198.18.1.1"));
        QCOMPARE(events[0][QStringLiteral("to")].toString(), QStringLiteral("198.18.9.1"));
        QCOMPARE(QDateTime::fromString(events[0][QStringLiteral("time")].toString(), Qt::ISODate).toMSecsSinceEpoch(),
                 changedAtMs[0]);
        const QString csv = QString::fromUtf8(exportHopWatch(watch, ExportFormat::Csv));
        QCOMPARE(csv.count(QStringLiteral(",event,")), changedAtMs.size());
        QVERIFY(csv.contains(QStringLiteral(",event,") + events[0][QStringLiteral("time")].toString()
                             + QStringLiteral(",198.18.1.1,198.18.9.1\n")));
        QCOMPARE(QString::fromUtf8(exportHopWatch(watch, ExportFormat::Text)).count(QStringLiteral("Route change: ")),
                 changedAtMs.size());
    }

    void files()
    {
        HopWatch watch;
        feed(watch,
             {QStringLiteral("aaaa").repeated(10), QStringLiteral("a.a.").repeated(10),
              QStringLiteral("aaaa").repeated(10)});
        const QStringList csv = QString::fromUtf8(exportHopWatch(watch, ExportFormat::Csv)).split(QLatin1Char('\n'));
        QCOMPARE(csv.first(),
                 QStringLiteral("target,target_address,started,source,probe,size,interval_ms,rounds,hop,host,"
                                "address,loss_percent,sent,received,last_ms,avg_ms,best_ms,"
                                "worst_ms,stdev_ms,jitter_ms,other_addresses,rate_limited,kind,time,from,to"));
        QCOMPARE(csv[2],
                 QStringLiteral("srv.lab.test,198.18.1.1,2027-01-15T09:00:00+01:00,198.18.1.2,ICMP echo,32,1000,"
                                "40,2,a.lab.test,198.18.1.1,50.0,40,20,1.00,1.00,1.00,1.00,0.00,0.00,,1,hop,,,"));

        const QJsonObject json = QJsonDocument::fromJson(exportHopWatch(watch, ExportFormat::Json)).object();
        QCOMPARE(json.value(QStringLiteral("rounds")).toInt(), 40);
        QCOMPARE(json.value(QStringLiteral("first_real_loss_hop")), QJsonValue(0));
        // "address" is a hop's, in JSON as in CSV; the target's has a name of its own.
        QCOMPARE(json.value(QStringLiteral("target_address")).toString(), QStringLiteral("198.18.1.1"));
        QVERIFY(!json.contains(QStringLiteral("address")));
        QCOMPARE(json.value(QStringLiteral("started")).toString(), QStringLiteral("2027-01-15T09:00:00+01:00"));
        const QJsonObject second = json.value(QStringLiteral("hops")).toArray().at(1).toObject();
        QCOMPARE(second.value(QStringLiteral("loss_percent")).toDouble(), 50.0);
        QCOMPARE(second.value(QStringLiteral("rate_limited")).toBool(), true);
        QCOMPARE(second.value(QStringLiteral("received")).toInt(), 20);

        const QStringList text = QString::fromUtf8(exportHopWatch(watch, ExportFormat::Text)).split(QLatin1Char('\n'));
        QVERIFY2(text.first().startsWith(QLatin1String("Watching srv.lab.test [198.18.1.1]")),
                 qPrintable(text.first()));
        QCOMPARE(text[1], QStringLiteral("Hop\tHost\tAddress\tLoss %\tSent\tLast\tAvg\tBest\tWorst\tStDev\tJitter"));
        QCOMPARE(text[5], QStringLiteral("No loss on the path"));

        // Four rounds cannot tell a limit from loss: no hop is named.
        feed(watch, {"aaaa", "a.a.", "aaaa"});
        QCOMPARE(QJsonDocument::fromJson(exportHopWatch(watch, ExportFormat::Json))
                     .object()
                     .value(QStringLiteral("first_real_loss_hop")),
                 QJsonValue(QJsonValue::Null));
        QVERIFY(exportHopWatch(watch, ExportFormat::Text)
                    .endsWith("First hop with real loss: not enough rounds to tell\n"));
    }
};

QTEST_GUILESS_MAIN(HopWatchTest)
#include "hopwatch_test.moc"

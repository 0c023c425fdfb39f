// The history graph as drawn from a history fixture, and its tab in the
// Details window, driven by keyboard.
#include "detailsdlg.h"
#include "historygraph.h"
#include "monitordriver.h"

#include <QAreaSeries>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

constexpr qint64 kMinute = 60; // seconds

HostResult checked(const QString &host, qint64 secondsAgo, HostStatus status, std::optional<uint32_t> rttUs = {})
{
    HostResult result;
    result.name = host;
    result.after = status;
    result.roundTripUs = rttUs;
    result.checkedAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
    return result;
}

HistoryBucket checkAt(qint64 atMs, HostStatus status, std::optional<uint32_t> rttUs = {})
{
    HistorySample sample;
    sample.atMs = atMs;
    sample.status = status;
    sample.roundTripUs = rttUs;
    return checkBucket(sample);
}

int visibleLegendEntries(const HistoryGraph &graph)
{
    const QList<QLegendMarker *> markers = graph.view()->chart()->legend()->markers();
    return int(
        std::count_if(markers.begin(), markers.end(), [](QLegendMarker *marker) { return marker->isVisible(); }));
}

QList<double> yValues(const QList<QPointF> &points)
{
    QList<double> values;
    for (const QPointF &point : points)
        values << point.y();
    return values;
}

} // namespace

class VantryHistoryGraphTest : public QObject {
    Q_OBJECT

private slots:
    // Round trips per bucket (median line, fastest-to-slowest band), a mark
    // for each bucket with failures, availability over the span; a longer
    // span reaches older checks.
    void graphFromHistory()
    {
        QTemporaryDir folder;
        HostHistory history(folder.filePath(QStringLiteral("h.sqlite")));
        // Three checks at once half an hour ago, a
        // failure 10 minutes ago, one 3 hours ago.
        // The three a millisecond apart, so they stay in one bucket at every span.
        const QDateTime halfHourAgo = QDateTime::currentDateTime().addSecs(-30 * kMinute);
        int before = 0;
        for (const uint32_t rtt : {2000u, 1000u, 6000u}) {
            HostResult result = checked(QStringLiteral("srv"), 0, Alive, rtt);
            result.checkedAt = halfHourAgo.addMSecs(-before++);
            history.record(result);
        }
        history.record(checked(QStringLiteral("srv"), 10 * kMinute, NoAnswer));
        history.record(checked(QStringLiteral("srv"), 180 * kMinute, Alive, 9000));
        history.record(checked(QStringLiteral("other"), 5 * kMinute, Alive, 100));

        HistoryGraph graph(&history);
        QSignalSpy shown(&graph, &HistoryGraph::shown);
        graph.showHost(QStringLiteral("srv"));
        QVERIFY(shown.wait(5000));
        QCOMPARE(graph.hostLabel()->text(), QStringLiteral("srv"));
        QCOMPARE(graph.medianPieces().size(), 1);
        QCOMPARE(yValues(graph.medianPieces().first()), QList<double>{2.0});
        QCOMPARE(yValues(graph.band()->upperSeries()->points()), QList<double>{6.0});
        QCOMPARE(yValues(graph.band()->lowerSeries()->points()), QList<double>{1.0});
        QCOMPARE(graph.failures()->points().size(), 1);
        QCOMPARE(graph.availability()->text(), QStringLiteral("Available 75.0% of 4 checks in the last hour"));
        QCOMPARE(graph.view()->accessibleDescription(), graph.availability()->text());

        shown.clear();
        graph.spanBox()->setCurrentIndex(1); // the last day
        QVERIFY(shown.wait(5000));
        QCOMPARE(graph.span(), HistorySpan::Day);
        QCOMPARE(graph.medianPieces().size(), 1);
        QCOMPARE(graph.medianPieces().first().size(), 2);
        QCOMPARE(graph.availability()->text(), QStringLiteral("Available 80.0% of 5 checks in the last day"));

        // Export: the host's checks of a range as CSV, oldest first; the
        // check of three hours ago and the other host's stay out.
        QSignalSpy exported(&graph, &HistoryGraph::exported);
        const QString file = folder.filePath(QStringLiteral("srv.csv"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        graph.exportCsv(file, now - 3600 * 1000, now);
        QVERIFY(exported.wait(5000));
        QCOMPARE(exported.first().at(1).toString(), QString());
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0],
                 QStringLiteral("time,host,period_s,checks,status,down_checks,loss_percent,rtt_min_ms,"
                                "rtt_median_ms,rtt_max_ms"));
        // The oldest of the three first.
        QVERIFY2(rows[1].endsWith(QLatin1String(",srv,0,1,up,0,0.0,6.000,6.000,6.000")), qPrintable(rows[1]));
        QVERIFY2(rows[4].endsWith(QLatin1String(",srv,0,1,down,1,100.0,,,")), qPrintable(rows[4]));
        QVERIFY(rows[1] < rows[4]); // ISO times sort as they happened

        shown.clear();
        graph.showHost(QStringLiteral("nobody"));
        QVERIFY(shown.wait(5000));
        QVERIFY(graph.medianPieces().isEmpty());
        QCOMPARE(graph.availability()->text(), QStringLiteral("No checks in the last day"));
    }

    // Where every check of a minute failed the line breaks; a minute with
    // both, or without checks, leaves it whole. Minutes from the start of
    // the hour shown: 'a' answered (1 ms), 'f' failed, 'b' both.
    void outagesBreakTheLine_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QList<int>>("pieces"); // points in each piece
        QTest::newRow("answers only") << "a.a..a" << QList<int>{3};
        QTest::newRow("an outage") << "aa.ff.a" << QList<int>{2, 1};
        QTest::newRow("two outages") << "afafa" << QList<int>{1, 1, 1};
        QTest::newRow("mixed minute") << "aba" << QList<int>{3};
        QTest::newRow("failing first and last") << "faf" << QList<int>{1};
        QTest::newRow("failures only") << "ff" << QList<int>{};
    }
    void outagesBreakTheLine()
    {
        QFETCH(QString, minutes);
        QFETCH(QList<int>, pieces);
        const qint64 toMs = 1'800'000'000'000;
        const qint64 fromMs = toMs - kMinute * 1000 * 60;
        std::vector<HistoryBucket> rows;
        for (int i = 0; i < minutes.size(); ++i) {
            const qint64 at = fromMs + i * kMinute * 1000 + 1000;
            const QChar kind = minutes[i];
            if (kind == QLatin1Char('a') || kind == QLatin1Char('b'))
                rows.push_back(checkAt(at, Alive, 1000));
            if (kind == QLatin1Char('f') || kind == QLatin1Char('b'))
                rows.push_back(checkAt(at + 1000, NoAnswer));
        }
        HistoryGraph graph(nullptr);
        graph.show();
        graph.showHistory(rows, toMs);
        QList<int> shown;
        for (const QList<QPointF> &piece : graph.medianPieces())
            shown << int(piece.size());
        QCOMPARE(shown, pieces);
        // One legend entry for the line, however many pieces.
        QTRY_COMPARE(visibleLegendEntries(graph), 4);
    }

    // A bucket that lost echoes gets a dot on the line, redder the more was
    // lost; the last two years are read from the roll-ups.
    void lossAndLongSpans()
    {
        QTemporaryDir folder;
        HostHistory history(folder.filePath(QStringLiteral("h.sqlite")));
        const auto lossy = [](qint64 daysAgo, double loss) {
            HostResult result = checked(QStringLiteral("srv"), daysAgo * 24 * 3600, Degraded, 2000);
            result.answeredUs = {1000, 2000, 3000};
            result.lossPercent = loss;
            return result;
        };
        history.record(lossy(400, 10)); // left in the twelve-hour roll-ups only
        history.record(lossy(100, 60)); // in the hourly ones too
        history.record(checked(QStringLiteral("srv"), 2 * kMinute, Alive, 1000));
        HistoryGraph graph(&history);
        graph.show();
        QSignalSpy shown(&graph, &HistoryGraph::shown);
        graph.showHost(QStringLiteral("srv"));
        QVERIFY(shown.wait(5000));
        QCOMPARE(graph.lossMarks()->points().size(), 0); // the last hour lost nothing
        shown.clear();
        graph.spanBox()->setCurrentIndex(graph.spanBox()->count() - 1);
        QVERIFY(shown.wait(5000));
        QCOMPARE(graph.span(), HistorySpan::TwoYears);
        QCOMPARE(graph.availability()->text(), QStringLiteral("Available 100.0% of 3 checks in the last 2 years"));
        QCOMPARE(yValues(graph.band()->upperSeries()->points()), (QList<double>{3.0, 3.0, 1.0}));
        QCOMPARE(yValues(graph.medianPieces().first()), (QList<double>{2.0, 2.0, 1.0}));
        const QScatterSeries *marks = graph.lossMarks();
        QCOMPARE(marks->points().size(), 2);
        const auto colour = [marks](int point) {
            return marks->pointConfiguration(point).value(QXYSeries::PointConfiguration::Color).value<QColor>();
        };
        QVERIFY2(colour(0).hueF() > colour(1).hueF(), "amber for a little loss, red for much");
    }

    // Ctrl+Tab opens the History tab on the selected host, the list and its
    // buttons step aside, and Ctrl+Tab brings them back.
    void detailsHistoryTab()
    {
        MonitorDriver driver;
        HostRecord first, second;
        first.name = QStringLiteral("first.lab.test");
        second.name = QStringLiteral("second.lab.test");
        driver.storeHosts({first, second}, 0);
        QVERIFY(driver.open());
        driver.frame().history()->record(checked(second.name, 5 * kMinute, Alive, 3000));

        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray(), driver.frame().history());
        details.show();
        QVERIFY(QTest::qWaitForWindowActive(&details));
        details.list()->setFocus();
        details.list()->setCurrentItem(details.list()->topLevelItem(1));
        QSignalSpy shown(details.historyGraph(), &HistoryGraph::shown);
        QTest::keyClick(&details, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(details.tabs()->currentIndex(), 1);
        QVERIFY(shown.wait(5000));
        QCOMPARE(details.historyGraph()->host(), second.name);
        QCOMPARE(details.historyGraph()->medianPieces().size(), 1);
        QCOMPARE(details.historyGraph()->hostLabel()->text(), second.name);
        QVERIFY(!details.list()->isVisible());
        QVERIFY(details.historyGraph()->spanBox()->hasFocus());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(details.tabs()->currentIndex(), 0);
        QVERIFY(details.list()->isVisible());
        QVERIFY(details.list()->hasFocus());
        details.close();
    }
};

QTEST_MAIN(VantryHistoryGraphTest)
#include "vantry_history_graph_test.moc"

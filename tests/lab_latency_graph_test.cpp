// The Ping and Trace pages' latency graphs against lab runs: what they hold,
// read from the chart's series, and whether they are shown.
#include "lab.h"
#include "latencygraph.h"
#include "windowdriver.h"

#include <QAction>
#include <QLineSeries>
#include <QScatterSeries>
#include "responseview.h"
#include <QtTest>

namespace {

QList<double> xs(const QList<QPointF> &points)
{
    QList<double> values;
    for (const QPointF &point : points)
        values << point.x();
    return values;
}

} // namespace

class LabLatencyGraphTest : public QObject {
    Q_OBJECT

    WindowDriver driver;
    LatencyGraph *graph(int page) { return driver.page(page).graph; }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
        PingTraceOptions &options = driver.window().state().options.pingTrace;
        options.packetsToSend = 3;
        options.pingTimeout = 1;
        options.numberOfHops = 5;
    }
    void cleanup() { QVERIFY(driver.close()); }

    // One point per answered echo or hop, one mark per loss, at its number.
    void pointsAndLosses_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<double>>("answered");
        QTest::addColumn<QList<double>>("lost");
        QTest::newRow("ping, all answered")
            << int(PagePing) << lab::kServerName << QList<double>{1, 2, 3} << QList<double>{};
        QTest::newRow("ping, all lost") << int(PagePing) << lab::kSilentServer << QList<double>{}
                                        << QList<double>{1, 2, 3};
        QTest::newRow("ping, a router rejects")
            << int(PagePing) << lab::kRejected << QList<double>{} << QList<double>{1, 2, 3};
        QTest::newRow("trace") << int(PageTrace) << lab::kServerName << QList<double>{1, 2, 3} << QList<double>{};
        QTest::newRow("trace over IPv6") << int(PageTrace) << lab::kServerV6 << QList<double>{1, 2, 3}
                                         << QList<double>{};
    }
    void pointsAndLosses()
    {
        QFETCH(int, page);
        QFETCH(QString, target);
        QFETCH(QList<double>, answered);
        QFETCH(QList<double>, lost);
        QVERIFY(driver.runToEnd(page, target));
        // The graph follows the records a moment later.
        QTRY_COMPARE(graph(page)->answered()->count() + graph(page)->lost()->count(), answered.size() + lost.size());
        QCOMPARE(xs(graph(page)->answered()->points()), answered);
        QCOMPARE(xs(graph(page)->lost()->points()), lost);
        for (const QPointF &point : graph(page)->answered()->points())
            QVERIFY(point.y() > 0);
        // The legend holds the run's figures.
        QVERIFY2(graph(page)->summary().contains(
                     QStringLiteral("Lost %1 of %2 ").arg(lost.size()).arg(answered.size() + lost.size())),
                 qPrintable(graph(page)->summary()));
        QCOMPARE(graph(page)->accessibleDescription(), graph(page)->summary());
    }

    // The graph follows the line the user selects, to an earlier run too.
    void followsTheSelectedRun()
    {
        const LogLine *alive = driver.runToEnd(PagePing, lab::kServerName);
        QVERIFY(alive);
        QVERIFY(driver.runToEnd(PagePing, lab::kSilentServer));
        QTRY_COMPARE(graph(PagePing)->lost()->count(), 3);
        ResponseView *tree = driver.page(PagePing).tree;
        tree->setCurrentIndex(tree->indexOfLine(alive->child(1)));
        QCOMPARE(graph(PagePing)->answered()->count(), 3);
        QCOMPARE(graph(PagePing)->lost()->count(), 0);
    }

    // View ▸ Latency Graph hides and shows both graphs; the view takes the
    // room back; the choice outlives the window.
    void shownOrHidden()
    {
        QAction *toggle = driver.window().latencyGraphAction();
        QWidget *view = driver.page(PagePing).view;
        driver.window().SelectPage(PagePing);
        driver.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&driver.window()));
        const int withGraph = view->height();
        QVERIFY(graph(PagePing)->isVisible());
        toggle->trigger();
        QVERIFY(graph(PagePing)->isHidden());
        QVERIFY(graph(PageTrace)->isHidden());
        QVERIFY(view->height() > withGraph);
        QVERIFY(driver.close());
        QVERIFY(driver.open(true));
        QVERIFY(!driver.window().latencyGraphAction()->isChecked());
        QVERIFY(graph(PagePing)->isHidden());
        driver.window().latencyGraphAction()->trigger();
        QVERIFY(!graph(PagePing)->isHidden());
    }
};

ORVANE_LAB_TEST_MAIN(LabLatencyGraphTest)
#include "lab_latency_graph_test.moc"

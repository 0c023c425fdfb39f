// Graph axes with even ticks in fitting units, whole numbers on count axes,
// and loss marks that stand out on light and dark backgrounds.
#include "axisticks.h"
#include "latencygraph.h"

#include <QCategoryAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtTest>

#include "contrast.h"

#include <cmath>

namespace {

LatencySamples samples(int count, double ms, const QList<int> &lost = {})
{
    LatencySamples made;
    for (int x = 1; x <= count; ++x)
        if (!lost.contains(x))
            made.answered.append(QPointF(x, ms));
    made.lost = lost;
    made.minMs = made.avgMs = made.maxMs = ms;
    return made;
}

} // namespace

class ChartTicksTest : public QObject {
    Q_OBJECT

private slots:
    void evenSteps_data()
    {
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("top");
        QTest::newRow("tenths of a ms") << 0.43 << 0.1 << 0.5;
        QTest::newRow("a few ms") << 7.3 << 2.0 << 8.0;
        QTest::newRow("exactly one") << 1.0 << 0.2 << 1.0;
        QTest::newRow("hundreds") << 250.0 << 50.0 << 250.0;
        QTest::newRow("seconds") << 3100.0 << 1000.0 << 4000.0;
        QTest::newRow("below a microsecond") << 0.0002 << 0.001 << 0.001;
    }
    void evenSteps()
    {
        QFETCH(double, highest);
        QFETCH(double, step);
        QFETCH(double, top);
        const EvenTicks ticks = evenTicks(highest);
        QVERIFY2(std::abs(ticks.step - step) < 1e-12, qPrintable(QString::number(ticks.step)));
        QVERIFY2(std::abs(ticks.top - top) < 1e-9, qPrintable(QString::number(ticks.top)));
    }

    void tickTexts_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << 0.1 << "0";
        QTest::newRow("microseconds") << 0.2 << 0.1 << "200 µs";
        QTest::newRow("fifty microseconds") << 0.05 << 0.05 << "50 µs";
        QTest::newRow("a ms in tenths") << 1.0 << 0.2 << "1.0 ms";
        QTest::newRow("half steps") << 1.5 << 0.5 << "1.5 ms";
        QTest::newRow("hundredths") << 1.05 << 0.05 << "1.05 ms";
        QTest::newRow("whole ms") << 20.0 << 10.0 << "20 ms";
    }
    void tickTexts()
    {
        QFETCH(double, ms);
        QFETCH(double, step);
        QTEST(tickTimeText(ms, step), "text");
    }

    // The graph's axes: ticks on whole echoes or hops, every tick of the
    // time axis a 1-2-5 step with its unit.
    void latencyGraphAxes_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("interval");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("seven hops") << int(LatencyAxis::Hop) << 7 << 3.3 << 1.0
                                    << QStringList{"1 ms", "2 ms", "3 ms", "4 ms"};
        QTest::newRow("a thousand echoes, below a ms") << int(LatencyAxis::EchoNumber) << 1000 << 0.08 << 100.0
                                                       << QStringList{"20 µs", "40 µs", "60 µs", "80 µs", "100 µs"};
        QTest::newRow("thirty echoes") << int(LatencyAxis::EchoNumber) << 30 << 45.0 << 5.0
                                       << QStringList{"10 ms", "20 ms", "30 ms", "40 ms", "50 ms"};
    }
    void latencyGraphAxes()
    {
        QFETCH(int, axis);
        QFETCH(int, count);
        QFETCH(double, ms);
        LatencyGraph graph{LatencyAxis(axis)};
        graph.showSamples(samples(count, ms));
        QTEST(graph.countAxis()->tickInterval(), "interval");
        QCOMPARE(graph.countAxis()->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(graph.countAxis()->min(), 1.0);
        QCOMPARE(graph.countAxis()->max(), double(count));
        QTEST(graph.timeAxis()->categoriesLabels(), "labels");
    }

    // A watched hop's route change is a square on its line, at the first
    // probe from the new address; legend and description say so; its edge
    // reads on a light and a dark palette.
    void routeChangesMarked_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(35, 38, 41) << QColor(239, 240, 241);
    }
    void routeChangesMarked()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        HopWatch::HopRow hop;
        hop.hop = 2;
        for (qint64 round = 0; round < 4; ++round)
            hop.recent.push_back({round * 1000, uint32_t(1000 + round * 1000)});
        const IpAddress a = *IpAddress::parse(QStringLiteral("198.18.2.2"));
        const IpAddress b = *IpAddress::parse(QStringLiteral("198.18.12.2"));
        const std::deque<RouteEvent> events{{2000, 2, a, b}, {1000, 3, a, b}}; // the second is another hop's
        const LatencySamples samples = hopSamples(hop, events);
        QCOMPARE(samples.changes, (QList<QPointF>{QPointF(3, 3.0)}));

        LatencyGraph graph{LatencyAxis::EchoNumber};
        QPalette palette = graph.palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        graph.setPalette(palette);
        graph.showSamples(samples);
        QCOMPARE(graph.changes()->points(), samples.changes);
        QVERIFY2(graph.accessibleDescription().endsWith(QLatin1String("; Route changed 1 time(s)")),
                 qPrintable(graph.accessibleDescription()));
        QVERIFY(contrast(graph.changes()->pen().color(), base) >= 3);
        graph.showSamples(hopSamples(hop));
        QVERIFY(graph.changes()->points().isEmpty());
        QVERIFY(!graph.accessibleDescription().contains(QLatin1String("Route changed")));
    }

    // A red cross with a halo of the background: at least 3:1 against it.
    void lossMarksStandOut_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("light grey") << QColor(240, 240, 240);
        QTest::newRow("dark grey") << QColor(35, 38, 41);
        QTest::newRow("black") << QColor(Qt::black);
    }
    void lossMarksStandOut()
    {
        QFETCH(QColor, background);
        QScatterSeries lost;
        drawAsLossMarks(lost, background);
        QImage mark = lost.brush().textureImage();
        QVERIFY(!mark.isNull());
        QImage onBackground(mark.size(), QImage::Format_ARGB32);
        onBackground.fill(background);
        QPainter(&onBackground).drawImage(0, 0, mark);
        int red = 0;
        for (int y = 0; y < onBackground.height(); ++y)
            for (int x = 0; x < onBackground.width(); ++x) {
                const QColor pixel = onBackground.pixelColor(x, y);
                if (pixel.red() > 2 * pixel.green() && contrast(pixel, background) >= 3)
                    ++red;
            }
        QVERIFY2(red >= mark.width(), qPrintable(QString::number(red)));
    }
};

QTEST_MAIN(ChartTicksTest)
#include "chart_ticks_test.moc"

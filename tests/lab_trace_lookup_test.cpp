// Trace and Lookup pages against the lab's routers and DNS.

#include "lab.h"
#include "messagecatcher.h"
#include "hopwatch.h"
#include "latencygraph.h"
#include "lookuptab.h"
#include "tracetab.h"
#include "windowdriver.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTreeView>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include "responseview.h"

class LabTraceLookupTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

    const LogLine *trace(const QString &host, int hops, int atOnce = 1)
    {
        driver.window().state().options.pingTrace.traceParallel = atOnce;
        driver.window().state().options.pingTrace.numberOfHops = hops;
        driver.window().state().options.pingTrace.pingTimeout = 1;
        return driver.runToEnd(PageTrace, host);
    }

    // Hop lines as "text | Hop: #n".
    static QStringList hops(const LogLine *top)
    {
        QStringList lines;
        for (int i = 0; i < top->childCount(); ++i)
            lines << top->child(i)->text(0) + QStringLiteral(" | ") + top->child(i)->child(0)->text(0);
        return lines;
    }

    // Hop lines as "text | detail | ...", round trips left out.
    static QStringList hopsWithDetails(const LogLine *top)
    {
        QStringList lines;
        for (int i = 0; i < top->childCount(); ++i) {
            const LogLine *hop = top->child(i);
            QString line = hop->text(0);
            for (int j = 0; j < hop->childCount(); ++j)
                if (!hop->child(j)->text(0).startsWith(QLatin1String("RTT: ")))
                    line += QStringLiteral(" | ") + hop->child(j)->text(0);
            lines << line;
        }
        return lines;
    }

    const LogLine *lookUp(const QString &host) { return driver.runToEnd(PageLookup, host); }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
    }
    void cleanup() { QVERIFY(driver.close()); }

    // With Watch on, the route once found is probed round after round: the
    // table takes the view, a row per hop updated in place, the graph shows
    // the chosen hop over time, Save As writes the table, and Stop ends it
    // with a line that says what it found.
    void watchTheRoute()
    {
        PingTraceOptions &options = driver.window().state().options.pingTrace;
        options.pingTimeout = 1;
        options.watchIntervalMs = 100;
        const PageControls &page = driver.page(PageTrace);
        const TraceTab &traceTab = driver.tab<TraceTab>(PageTrace);
        traceTab.watchBox()->setChecked(true);
        driver.start(PageTrace, QString::fromLatin1(lab::kServerName));
        QTRY_VERIFY_WITH_TIMEOUT(traceTab.watchView()->isVisible() && traceTab.watch()->rounds() >= 5, 10000);
        QVERIFY(!page.tree->isVisible());
        QCOMPARE(page.viewLabel->buddy(),
                 static_cast<QWidget *>(traceTab.watchView())); // Alt+R reaches the table shown
        QCOMPARE(traceTab.watch()->hopCount(), 3);
        QCOMPARE(traceTab.watch()->cellText(2, HopWatch::Host), QString::fromLatin1(lab::kServerName));
        QCOMPARE(traceTab.watch()->cellText(2, HopWatch::LossPercent), QStringLiteral("0.0"));
        QVERIFY(traceTab.watch()->hop(2).statistics.sent() >= 5);

        // The graph follows the chosen hop's probes.
        traceTab.watchView()->setCurrentIndex(traceTab.watch()->index(0, 0));
        QTRY_VERIFY(page.graph->answered()->count() >= 5);
        QVERIFY(page.graph->summary().contains(QLatin1String("echoes")));
        QVERIFY2(page.graph->summary().startsWith(QLatin1String("Hop 1 (198.18.1.1): RTT")),
                 qPrintable(page.graph->summary())); // the legend names its hop

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("watch.csv"));
        QVERIFY(driver.window().savePage(PageTrace, path, ExportFormat::Csv));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readLine().startsWith(
            "target,target_address,started,source,probe,size,interval_ms,rounds,hop,host,address,"));

        QTest::mouseClick(page.button, Qt::LeftButton); // Stop
        QVERIFY(driver.waitForEnd(PageTrace));
        const LogLine *top = page.tree->log().run(page.tree->log().runCount() - 1);
        QVERIFY2(top->child(top->childCount() - 1)->text(0).endsWith(QLatin1String(" rounds: No loss on the path")),
                 qPrintable(top->child(top->childCount() - 1)->text(0)));
        // Every round sent has ended: each hop was sent as many probes.
        for (int row = 0; row < traceTab.watch()->hopCount(); ++row)
            QCOMPARE(traceTab.watch()->cellText(row, HopWatch::Sent), traceTab.watch()->cellText(0, HopWatch::Sent));
        // The verdict stays in sight under the table once the watch stops.
        QVERIFY(traceTab.watchView()->isVisible() && traceTab.verdict()->isVisible());
        QCOMPARE(traceTab.verdict()->text(), QStringLiteral("No loss on the path"));

        // A trace without Watch shows its lines again.
        traceTab.watchBox()->setChecked(false);
        QVERIFY(trace(QString::fromLatin1(lab::kServerName), 30));
        QVERIFY(page.tree->isVisible());
        QVERIFY(!traceTab.watchView()->isVisible());
        QCOMPARE(page.viewLabel->buddy(), page.view);
    }

    void traceAcrossTwoRouters()
    {
        const LogLine *top = trace(QString::fromLatin1(lab::kServerName), 30);
        QVERIFY(top);
        QCOMPARE(top->text(0), QStringLiteral("Trace route to srv.lab.test"));
        QCOMPARE(hops(top),
                 (QStringList{"r1.lab.test [198.18.1.1] | Hop: #1", "r2.lab.test [198.18.2.2] | Hop: #2",
                              "srv.lab.test [198.18.3.2] | Hop: #3"}));
        QVERIFY(top->child(0)->child(1)->text(0).startsWith(QLatin1String("RTT: ")));
        QCOMPARE(driver.page(PageTrace).box->itemText(0), QString::fromLatin1(lab::kServerName));
    }

    void maximumHopsEndsTheTrace()
    {
        const LogLine *top = trace(QString::fromLatin1(lab::kServer), 1);
        QVERIFY(top);
        QCOMPARE(hops(top), QStringList{"r1.lab.test [198.18.1.1] | Hop: #1"});
    }

    void silentHopIsReportedAndPassed()
    {
        const LogLine *top = trace(QString::fromLatin1(lab::kSilentHopTarget), 30);
        QVERIFY(top);
        QCOMPARE(hops(top),
                 (QStringList{"r1.lab.test [198.18.1.1] | Hop: #1", "Request timed out | Hop: #2",
                              "sweep13.lab.test [198.18.3.13] | Hop: #3"}));
    }

    void silentDestinationRunsToMaximumHops()
    {
        const LogLine *top = trace(QString::fromLatin1(lab::kSilentServer), 4);
        QVERIFY(top);
        QCOMPARE(hops(top),
                 (QStringList{"r1.lab.test [198.18.1.1] | Hop: #1", "r2.lab.test [198.18.2.2] | Hop: #2",
                              "Request timed out | Hop: #3", "Request timed out | Hop: #4"}));
    }

    // A router that reports the target unreachable ends the trace at its hop,
    // with the report in words, one probe at a time and many at once.
    void unreachableReportEndsTheTrace_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("atOnce");
        QTest::addColumn<QStringList>("expected");
        // A router checks the hop limit before its filter: it reports time
        // exceeded for one hop, and the rejection for the next.
        const QStringList r1{"r1.lab.test [198.18.1.1] | Hop: #1",
                             "r1.lab.test [198.18.1.1] | Hop: #2 | Destination host unreachable"};
        const QStringList r2{"r1.lab.test [198.18.1.1] | Hop: #1", "r2.lab.test [198.18.2.2] | Hop: #2",
                             "r2.lab.test [198.18.2.2] | Hop: #3 | Destination host unreachable"};
        const QStringList r1v6{"r1.lab.test [2001:2:0:1::1] | Hop: #1",
                               "r1.lab.test [2001:2:0:1::1] | Hop: #2 | Destination host unreachable"};
        for (const int atOnce : {1, 16}) {
            QTest::addRow("host unreachable at r1, %d at once", atOnce) << lab::kRejected << atOnce << r1;
            QTest::addRow("host unreachable at r2, %d at once", atOnce) << lab::kServerNet << atOnce << r2;
            QTest::addRow("IPv6 address unreachable, %d at once", atOnce) << lab::kRejectedV6 << atOnce << r1v6;
        }
    }
    void unreachableReportEndsTheTrace()
    {
        QFETCH(QString, host);
        QFETCH(int, atOnce);
        const LogLine *top = trace(host, 30, atOnce);
        QVERIFY(top);
        QTEST(hopsWithDetails(top), "expected");
    }

    void stopMidTrace()
    {
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.start(PageTrace, QString::fromLatin1(lab::kSilentServer));
        ResponseView *tree = driver.page(PageTrace).tree;
        QTRY_VERIFY(tree->log().runCount() == 1 && tree->log().run(0)->childCount() == 2);
        QTest::mouseClick(driver.page(PageTrace).button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageTrace));
        QCOMPARE(tree->log().run(0)->childCount(), 2); // hop 3 was under way and gave up quietly
        QCOMPARE(tree->log().run(0)->text(0), QStringLiteral("Trace route to 198.18.3.3"));
    }

    // Probes at once show what one probe at a time shows, line for line.
    void probesAtOnceGiveTheSameLines_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("hops");
        QTest::newRow("server three hops away") << lab::kServerName << 30;
        QTest::newRow("silent host, hop limit") << lab::kSilentServer << 4;
        QTest::newRow("behind the rejecting router") << lab::kRejected << 3;
        QTest::newRow("a hop that never answers") << lab::kSilentHopTarget << 30;
    }
    void probesAtOnceGiveTheSameLines()
    {
        QFETCH(QString, host);
        QFETCH(int, hops);
        const auto linesOf = [](const LogLine *top) {
            QStringList lines{QString::number(top->image()) + top->text(0)};
            const QStringList hops = hopsWithDetails(top);
            for (int i = 0; i < top->childCount(); ++i)
                lines << QString::number(top->child(i)->image()) + hops[i];
            return lines;
        };
        const LogLine *one = trace(host, hops, 1);
        QVERIFY(one);
        const QStringList oneByOne = linesOf(one);
        QElapsedTimer timer;
        timer.start();
        const LogLine *many = trace(host, hops, 16);
        QVERIFY(many);
        QCOMPARE(linesOf(many), oneByOne);
        // Silent hops wait out their timeouts together: about three, not three per hop.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // Hops lowered during a trace with probes at once end it, as they end
    // a trace one probe at a time, also while a silent hop (r2, the second)
    // still has attempts that will now never be sent.
    void loweredHopsEndATraceWithProbesAtOnce()
    {
        driver.window().state().options.pingTrace.traceParallel = 2;
        driver.window().state().options.pingTrace.pingTimeout = 2;
        driver.window().state().options.pingTrace.numberOfHops = 30;
        driver.start(PageTrace, QString::fromLatin1(lab::kSilentHopTarget));
        QTest::qWait(600);
        driver.window().state().options.pingTrace.numberOfHops = 1;
        QVERIFY(driver.waitForEnd(PageTrace, 10000));
        const LogLine *top = driver.page(PageTrace).tree->log().run(0);
        QCOMPARE(top->childCount(), 1);
        QCOMPARE(top->text(0), QStringLiteral("Trace route to %1").arg(lab::kSilentHopTarget));
    }

    void stopWithProbesAtOnceLeavesWholeHops()
    {
        driver.window().state().options.pingTrace.traceParallel = 16;
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.window().state().options.pingTrace.numberOfHops = 30;
        driver.start(PageTrace, QString::fromLatin1(lab::kSilentServer));
        ResponseView *tree = driver.page(PageTrace).tree;
        QTRY_VERIFY(tree->log().runCount() == 1 && tree->log().run(0)->childCount() == 2);
        QTest::mouseClick(driver.page(PageTrace).button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageTrace, 5000));
        const LogLine *top = tree->log().run(0);
        QCOMPARE(top->childCount(), 2); // the hops final when Stop came, nothing more
        for (int i = 0; i < top->childCount(); ++i)
            QCOMPARE(top->child(i)->childCount(), 2); // each whole: "Hop: #n" and "RTT: n ms"
        QCOMPARE(top->text(0), QStringLiteral("Trace route to 198.18.3.3"));
    }

    void lookupNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("alias") << lab::kAliasName
                               << QStringList{"Official name: srv.lab.test", "IP address: 198.18.3.2",
                                              "Alias: alias.lab.test"};
        QTest::newRow("name with both families")
            << "r2.lab.test"
            << QStringList{"Official name: r2.lab.test", "IP address: 2001:2:0:2::2", "IP address: 198.18.2.2"};
        QTest::newRow("reverse") << lab::kRouter2
                                 << QStringList{"Official name: r2.lab.test", "IP address: 198.18.2.2"};
    }
    void lookupNames()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, lines);
        const LogLine *top = lookUp(host);
        QVERIFY(top);
        QCOMPARE(top->text(0), host);
        QCOMPARE(childTexts(top), lines);
        QCOMPARE(driver.page(PageLookup).box->itemText(0), host);
    }

    void lookupUnknownName()
    {
        const LogLine *top = lookUp(QString::fromLatin1(lab::kUnknownName));
        QVERIFY(top);
        QCOMPARE(childTexts(top), QStringList{QStringLiteral("Host lookup failed")});
        QCOMPARE(childTexts(top->child(0)),
                 (QStringList{"Error: 11001", "Code: WSAHOST_NOT_FOUND", "Description: Host not found"}));
        QCOMPARE(driver.page(PageLookup).box->count(), 0);
    }

    // The Type box and the DNS server field on the tab, reached by their
    // access keys: a chosen type asks the chosen server; a server that is
    // no address or name is refused before anything runs.
    void lookupRecordTypeFromAServer()
    {
        const PageControls &page = driver.page(PageLookup);
        const LookupTab &lookup = driver.tab<LookupTab>(PageLookup);
        driver.window().SelectPage(PageLookup);
        QTest::keyClick(driver.window().tabPage(PageLookup), Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lookup.recordType()));
        lookup.recordType()->setCurrentIndex(lookup.recordType()->findText(QStringLiteral("MX")));
        QTest::keyClick(driver.window().tabPage(PageLookup), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lookup.dnsServer()));
        QTest::keyClicks(lookup.dnsServer(), QString::fromLatin1(lab::kKnot));
        const LogLine *top = lookUp(QStringLiteral("knot.test"));
        QVERIFY(top);
        const QStringList lines = childTexts(top);
        QVERIFY2(
            lines.value(0).startsWith(QStringLiteral("Answer from %1 port 53").arg(QString::fromLatin1(lab::kKnot))),
            qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("knot.test.  3600  MX  10 mail.knot.test.")));
        QCOMPARE(top->child(2)->record().kind, LineKind::DnsRecord);
        QCOMPARE(page.box->itemText(0), QStringLiteral("knot.test"));

        lookup.dnsServer()->setText(QStringLiteral("two words"));
        MessageCatcher catcher;
        driver.start(PageLookup, QStringLiteral("knot.test"));
        QTRY_COMPARE(catcher.texts.size(), 1);
        QCOMPARE(catcher.texts.first(), QStringLiteral("Orvane|Unrecognized server data!"));
        QCOMPARE(page.tree->log().runCount(), 1);
    }

    void stopCancelsAPendingLookup()
    {
        driver.start(PageLookup, QString::fromLatin1(lab::kSlowName));
        QPushButton *button = driver.page(PageLookup).button;
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("Start"));
        const LogLine *top = driver.page(PageLookup).tree->log().run(0);
        QCOMPARE(top->text(0), QString::fromLatin1(lab::kSlowName));
        QCOMPARE(childTexts(top), QStringList{QStringLiteral("Host lookup cancelled")});

        // A later lookup works, and the cancelled one never shows up.
        QVERIFY(lookUp(QString::fromLatin1(lab::kServerName)));
        QTest::qWait(5000);
        ResponseView *tree = driver.page(PageLookup).tree;
        QCOMPARE(tree->log().runCount(), 2);
        QCOMPARE(childTexts(tree->log().run(0)), QStringList{QStringLiteral("Host lookup cancelled")});
        QCOMPARE(driver.page(PageLookup).box->count(), 1);
    }
};

ORVANE_LAB_TEST_MAIN(LabTraceLookupTest)
#include "lab_trace_lookup_test.moc"

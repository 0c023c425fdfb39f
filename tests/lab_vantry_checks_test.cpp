// Vantry's checks against the lab: statuses, their times, the tray's picture
// and the timers, with the main frame run in the test process.
#include "lab.h"
#include "detailsdlg.h"
#include "monitordriver.h"
#include "workerthreads.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

HostRecord host(const QString &name, uint32_t timeout = 1, uint32_t retries = 0, uint32_t interval = 10)
{
    HostRecord record;
    record.name = name;
    record.interval = interval;
    record.timeout = timeout;
    record.retries = retries;
    return record;
}

bool waitForChecks()
{
    return QTest::qWaitFor([] { return liveWorkerThreads() == 0; }, 30000);
}

} // namespace

class LabVantryChecksTest : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_LAB(); }

    void resultOfACheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("live name") << lab::kServerName << int(Alive);
        QTest::newRow("live address") << lab::kServer << int(Alive);
        QTest::newRow("silent address") << lab::kSilentServer << int(NoAnswer);
        QTest::newRow("router says unreachable") << lab::kRejected << int(NoAnswer);
        QTest::newRow("unknown name") << lab::kUnknownName << int(UnknownHost);
        QTest::newRow("live IPv6 address") << lab::kServerV6 << int(Alive);
        QTest::newRow("live IPv6-only name") << lab::kV6OnlyName << int(Alive);
        QTest::newRow("silent IPv6 address") << lab::kSilentServerV6 << int(NoAnswer);
        QTest::newRow("router says IPv6 unreachable") << lab::kRejectedV6 << int(NoAnswer);
    }
    void resultOfACheck()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        MonitorDriver driver;
        driver.storeHosts({host(name)});
        QVERIFY(driver.open());
        QSignalSpy reports(&driver.frame().monitor(), &Monitor::hostStatusChanged);
        QVERIFY(driver.waitForStatus(0, HostStatus(status)));
        const HostRecord record = driver.host(0);
        QVERIFY(record.since.isValid());
        QVERIFY(record.checkStarted.isValid());
        QTRY_VERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().at(0).value<HostId>(), record.id);
        QCOMPARE(reports.last().at(1).value<HostStatus>(), HostStatus(status));
        QCOMPARE(driver.frame().tray().iconId(), status == Alive ? kStartedIcon : kAlarmIcon);
        // Details says which family the host was checked over, the address in the tooltip.
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        const QTreeWidgetItem *row = details.list()->topLevelItem(0);
        QCOMPARE(details.list()->headerItem()->text(9), QStringLiteral("Family"));
        if (status == UnknownHost) {
            QCOMPARE(row->text(9), QString());
        } else {
            QCOMPARE(row->text(9), record.address.isV4() ? QStringLiteral("IPv4") : QStringLiteral("IPv6"));
            QCOMPARE(
                row->text(9),
                QString::fromLatin1(name.contains(QLatin1Char(':')) || name == lab::kV6OnlyName ? "IPv6" : "IPv4"));
            QCOMPARE(row->toolTip(9), QStringLiteral("Checked at ") + record.address.toString());
        }
    }

    // Five echoes a check: a host that loses every second one is Degraded,
    // not down, with its loss and median round trip; the tray and tooltip
    // say so.
    void echoesPerCheckMeasure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("lossPercent");
        QTest::addColumn<int>("icon");
        QTest::newRow("live") << lab::kServer << int(Alive) << 0.0 << int(kStartedIcon);
        QTest::newRow("every second echo lost") << lab::kLossy << int(Degraded) << 40.0 << int(kDegradedIcon);
        QTest::newRow("silent") << lab::kSilentServer << int(NoAnswer) << 100.0 << int(kAlarmIcon);
    }
    void echoesPerCheckMeasure()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(double, lossPercent);
        MonitorDriver driver;
        driver.storeHosts({host(name)});
        driver.settings()->setValue(QStringLiteral("Options/Echoes per Check"), 5);
        QVERIFY(driver.open());
        QVERIFY(driver.waitForStatus(0, HostStatus(status)));
        const HostRecord record = driver.host(0);
        if (status != NoAnswer) {
            QVERIFY(record.medianUs && *record.medianUs > 0);
            // Exactly every second packet is dropped: two or three of five.
            QVERIFY2(record.lossPercent
                         && (*record.lossPercent == lossPercent || *record.lossPercent == lossPercent + 20),
                     qPrintable(QString::number(record.lossPercent.value_or(-1))));
        }
        QFETCH(int, icon);
        QTRY_COMPARE(driver.frame().tray().iconId(), icon);
        // Details shows the measure: loss and the median round trip.
        {
            CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
            const QTreeWidgetItem *row = details.list()->topLevelItem(0);
            QCOMPARE(row->text(7), QString::number(driver.host(0).lossPercent.value_or(-1), 'f', 0));
            QCOMPARE(row->text(8).endsWith(QLatin1String(" ms")), status != NoAnswer);
        }
        if (status == Degraded)
            QVERIFY(driver.frame().tray().tooltipText().endsWith(QStringLiteral("\nDegraded: ") + name));
        QVERIFY(driver.close());
    }

    // A host found down while its router is down is shown behind it, and the
    // router's notice counts it instead of a notice of its own.
    void hostBehindADownRouter()
    {
        MonitorDriver driver;
        HostRecord behind = host(lab::kRejected);
        behind.parent = lab::kSilentServer;
        driver.storeHosts({host(lab::kSilentServer), behind}, 0);
        MonitorOptions options;
        options.gatherNoticesMs = 50;
        QVERIFY(driver.open(options));
        QSignalSpy notices(&driver.frame().notices(), &ChangeNotices::noticeReady);
        Monitor &monitor = driver.frame().monitor();
        monitor.checkNow(driver.host(0).id);
        QVERIFY(driver.waitForStatus(0, NoAnswer));
        QTRY_COMPARE(notices.count(), 1);
        monitor.checkNow(driver.host(1).id);
        QVERIFY(driver.waitForStatus(1, NoAnswer));
        QCOMPARE(driver.host(1).behindParent, QLatin1String(lab::kSilentServer));
        QTRY_COMPARE(notices.count(), 2);
        const ChangeNotice again = notices.at(1).at(0).value<ChangeNotice>();
        QCOMPARE(again.host, QLatin1String(lab::kSilentServer));
        QVERIFY2(again.body.endsWith(QLatin1String(", 1 host behind it")), qPrintable(again.body));
        QTest::qWait(200);
        QCOMPARE(notices.count(), 2);
        CDetailsDlg details(monitor, driver.frame().tray());
        QCOMPARE(details.list()->topLevelItem(1)->text(2),
                 QStringLiteral("Unreachable behind %1").arg(QLatin1String(lab::kSilentServer)));
        QVERIFY(driver.close());
    }

    void silentHostGetsRetriesPlusOneEchoes()
    {
        const int before = countedServerEchoes();
        MonitorDriver driver;
        driver.storeHosts({host(lab::kCountedServer, 1, 2)});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(driver.open());
        QVERIFY(driver.waitForStatus(0, NoAnswer));
        QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
        if (before < 0)
            QSKIP("the lab's echo counter needs root; the timing above shows three attempts");
        QTRY_COMPARE(countedServerEchoes() - before, 3);
    }

    void sinceChangesOnlyWithTheResult()
    {
        MonitorDriver driver;
        driver.storeHosts({host(lab::kServer)});
        QVERIFY(driver.open());
        QVERIFY(driver.waitForStatus(0, Alive));
        const HostRecord first = driver.host(0);
        QTest::qWait(1100); // time stamps count seconds
        driver.frame().monitor().checkNow(driver.host(0).id);
        QVERIFY(driver.waitForStatus(0, Alive));
        QCOMPARE(driver.host(0).since, first.since);
        QVERIFY(driver.host(0).checkStarted != first.checkStarted);
    }

    void checkOfARemovedHostChangesNothing()
    {
        MonitorDriver driver;
        driver.storeHosts({host(lab::kSilentServer, 2)});
        QVERIFY(driver.open());
        QCOMPARE(driver.host(0).status, Checking);
        QSignalSpy reports(&driver.frame().monitor(), &Monitor::hostStatusChanged);
        driver.frame().monitor().table().setHosts({host(lab::kServer)});
        QVERIFY(waitForChecks());
        QTest::qWait(50);
        QCOMPARE(driver.host(0).status, NoResult);
        QCOMPARE(driver.host(0).since, QDateTime());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(driver.frame().tray().iconId(), kStartedIcon);
    }

    void iconTurnsBackOnlyWhenEveryHostIsAlive()
    {
        MonitorDriver driver;
        driver.storeHosts({host(lab::kServer), host(lab::kRejected)});
        // Results reach the frame after the threads end: wait for them (they
        // are queued until the test's event loop runs).
        QVERIFY(driver.open());
        QSignalSpy results(&driver.frame().monitor(), &Monitor::hostChecked);
        QTRY_COMPARE(results.count(), 2);
        QCOMPARE(driver.frame().tray().iconId(), kAlarmIcon);

        // A live host answering again leaves the alarm while another is down.
        driver.frame().monitor().checkNow(driver.host(0).id);
        QTRY_COMPARE(results.count(), 3);
        QCOMPARE(driver.frame().tray().iconId(), kAlarmIcon);

        // Once the other answers too, the picture is the started one again.
        HostRecord live = driver.host(0);
        live.status = Alive;
        driver.frame().monitor().table().setHosts({live, host(lab::kServerName)});
        driver.frame().monitor().checkNow(driver.host(1).id);
        QVERIFY(driver.waitForStatus(1, Alive));
        QTRY_COMPARE(driver.frame().tray().iconId(), kStartedIcon);
    }

    void stoppedMonitorChecksNothingAndNeverAlarms()
    {
        MonitorDriver driver;
        driver.storeHosts({host(lab::kRejected, 1, 0, 1)}, 0);
        QVERIFY(driver.open(50)); // one "minute" of 50 ms
        QCOMPARE(driver.frame().tray().iconId(), kStoppedIcon);
        QCOMPARE(driver.frame().tray().tooltipText(), "Vantry is stoped");
        QTest::qWait(300);
        QCOMPARE(driver.host(0).status, NoResult);
        QVERIFY(!driver.host(0).checkStarted.isValid());

        // A check under way when the monitor is stopped still writes its result.
        QSignalSpy results(&driver.frame().monitor(), &Monitor::hostChecked);
        driver.frame().monitor().checkNow(driver.host(0).id);
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(driver.host(0).status, NoAnswer);
        QCOMPARE(driver.frame().tray().iconId(), kStoppedIcon);
    }

    void startAndStopFlipTimersIconAndStoredState()
    {
        MonitorDriver driver;
        driver.storeHosts({host(lab::kServer, 1, 0, 1)});
        QVERIFY(driver.open(100)); // one "minute" of 100 ms
        QSignalSpy reports(&driver.frame().monitor(), &Monitor::hostStatusChanged);
        QTest::qWait(450);
        const auto checksStarted = [&reports] {
            return std::count_if(reports.begin(), reports.end(), [](const QList<QVariant> &report) {
                return report.at(1).value<HostStatus>() == Checking;
            });
        };
        QVERIFY2(checksStarted() >= 3, qPrintable(QString::number(checksStarted())));

        driver.frame().toggleMonitor();
        QVERIFY(!driver.frame().running());
        QCOMPARE(driver.frame().tray().iconId(), kStoppedIcon);
        QCOMPARE(driver.frame().tray().tooltipText(), "Vantry is stoped");
        QCOMPARE(driver.settings()->value("Options/Program Status").toInt(), 0);
        QVERIFY(waitForChecks());
        reports.clear();
        QTest::qWait(350);
        QCOMPARE(checksStarted(), 0);

        reports.clear();
        driver.frame().toggleMonitor();
        QVERIFY(driver.frame().running());
        QCOMPARE(driver.frame().tray().tooltipText(), "Vantry is started");
        QCOMPARE(driver.settings()->value("Options/Program Status").toInt(), 1);
        QCOMPARE(checksStarted(), 1); // a check at once
    }

    void startingWithNoHostsSucceeds()
    {
        MonitorDriver driver;
        driver.storeHosts({}, 0);
        QVERIFY(driver.open());
        driver.frame().toggleMonitor();
        QCOMPARE(driver.frame().tray().iconId(), kStartedIcon);
        QCOMPARE(driver.frame().tray().tooltipText(), "Vantry is started");
    }
};

ORVANE_LAB_TEST_MAIN(LabVantryChecksTest)
#include "lab_vantry_checks_test.moc"

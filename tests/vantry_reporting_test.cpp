// Vantry's reports leaving the program: desktop notifications through a
// notification service of the test's own on a private session bus, the
// Settings dialog, and the metrics endpoint on loopback.
#include "detailsdlg.h"
#include "httpget.h"
#include "monitordriver.h"
#include "privatenet.h"
#include "quickhost.h"
#include "settingsdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QMenu>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The desktop's notification service, as far as Vantry uses it: it keeps
// every Notify call and can say that the user chose an action.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        uint replaces;
        QString summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;

public slots:
    uint Notify(const QString &, uint replaces, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        calls.append({replaces, summary, body, actions, hints});
        return static_cast<uint>(calls.size());
    }
signals:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);
};

// As the monitor reports a check of a host that quickHost made.
HostResult checked(const QString &name, HostStatus before, HostStatus after, const QDateTime &outageStarted = {})
{
    HostResult result;
    result.name = name;
    result.description = quickHost(name).description;
    result.outageStarted = outageStarted;
    result.before = before;
    result.after = after;
    result.checkedAt = QDateTime::currentDateTime();
    return result;
}

} // namespace

class VantryReportingTest : public QObject {
    Q_OBJECT

    QProcess bus_;
    QString busAddress_;

private slots:
    void initTestCase()
    {
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForReadyRead(10000));
        busAddress_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!busAddress_.isEmpty());
    }
    void cleanupTestCase()
    {
        bus_.kill();
        bus_.waitForFinished();
    }

    void notificationsNameTheHostAndOpenIt()
    {
        QDBusConnection serviceBus = QDBusConnection::connectToBus(busAddress_, QStringLiteral("service"));
        NotificationService service;
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        MonitorDriver driver;
        driver.storeHosts({quickHost("srv.lab.test"), quickHost("other.lab.test")}, 0);
        MonitorOptions options;
        options.gatherNoticesMs = 50;
        options.notificationBus = QDBusConnection::connectToBus(busAddress_, QStringLiteral("vantry"));
        QVERIFY(driver.open(options));
        Monitor &monitor = driver.frame().monitor();

        emit monitor.hostChecked(checked(QStringLiteral("srv.lab.test"), Alive, NoAnswer));
        QTRY_COMPARE(service.calls.size(), 1);
        QCOMPARE(service.calls[0].summary, QStringLiteral("about srv.lab.test — srv.lab.test stopped answering"));
        QCOMPARE(service.calls[0].actions, (QStringList{"default", "Details", "mute-hour", "Mute 1 hour"}));
        QCOMPARE(service.calls[0].replaces, 0u);
        QCOMPARE(service.calls[0].hints.value(QStringLiteral("urgency")).toInt(), 2);
        QCOMPARE(service.calls[0].hints.value(QStringLiteral("category")).toString(),
                 QStringLiteral("network.disconnected"));
        emit monitor.hostChecked(checked(QStringLiteral("srv.lab.test"), NoAnswer, NoAnswer));
        QTest::qWait(200);
        QCOMPARE(service.calls.size(), 1); // a host that stays down says nothing more

        // The default action opens Details on that host.
        QString selected;
        QTimer::singleShot(0, [&] { emit service.ActionInvoked(1, QStringLiteral("default")); });
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *details = qobject_cast<CDetailsDlg *>(QApplication::activeModalWidget())) {
                selected = details->list()->currentItem() ? details->list()->currentItem()->text(0) : QString();
                details->close();
            }
        });
        watch.start(20);
        QTRY_COMPARE(selected, QStringLiteral("srv.lab.test"));
        watch.stop();

        // Back again: the host's bubble is replaced, not joined by another.
        emit monitor.hostChecked(
            checked(QStringLiteral("srv.lab.test"), NoAnswer, Alive, QDateTime::currentDateTime().addSecs(-60)));
        QTRY_COMPARE(service.calls.size(), 2);
        QCOMPARE(service.calls[1].replaces, 1u);
        QVERIFY(service.calls[1].body.startsWith(QLatin1String("Back after ")));
        QCOMPARE(service.calls[1].hints.value(QStringLiteral("urgency")).toInt(), 1);
        QCOMPARE(service.calls[1].hints.value(QStringLiteral("category")).toString(),
                 QStringLiteral("network.connected"));

        // "Mute 1 hour" quiets that host, stored at once: its next change
        // says nothing, though the check is still taken.
        emit service.ActionInvoked(2, QStringLiteral("mute-hour"));
        QTRY_VERIFY(driver.host(0).mutedUntil.isValid());
        const qint64 left = QDateTime::currentDateTime().secsTo(driver.host(0).mutedUntil);
        QVERIFY2(left > 3500 && left <= 3600, qPrintable(QString::number(left)));
        QCOMPARE(driver.settings()->value("Options/Host 1 Muted Until").toDateTime(), driver.host(0).mutedUntil);
        const auto of = [&](int slot, HostStatus before, HostStatus after) {
            HostResult result = checked(driver.host(slot).name, before, after);
            result.id = driver.host(slot).id;
            return result;
        };
        QSignalSpy recorded(&monitor, &Monitor::hostChecked);
        emit monitor.hostChecked(of(0, Alive, NoAnswer));
        QTest::qWait(200);
        QCOMPARE(service.calls.size(), 2);

        // Every host muted from the tray menu, said in the tooltip; unmuted, they speak again.
        const auto choose = [&](const QString &text) {
            QMenu *menu = driver.frame().trayMenu();
            emit menu->aboutToShow();
            for (QAction *entry : menu->actions())
                if (entry->menu() && entry->text().startsWith(QLatin1String("&Mute")))
                    for (QAction *action : entry->menu()->actions())
                        if (action->text() == text)
                            action->trigger();
        };
        choose(QStringLiteral("Until &unmuted"));
        QVERIFY(driver.frame().tray().tooltipText().endsWith(QLatin1String("Alerts are muted until unmuted")));
        emit monitor.hostChecked(of(1, Alive, NoAnswer));
        QTest::qWait(200);
        QCOMPARE(service.calls.size(), 2);
        choose(QStringLiteral("U&nmute"));
        emit monitor.hostChecked(of(1, Alive, NoAnswer));
        QTRY_COMPARE(service.calls.size(), 3);
        QVERIFY(service.calls[2].summary.contains(QLatin1String("other.lab.test")));
        QCOMPARE(recorded.count(), 3);
        QVERIFY(driver.close());
        serviceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("vantry"));
    }

    // Without a notification service the notice is made, its call fails
    // quietly, and the program goes on.
    void withoutAServiceNothingBreaks()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("srv.lab.test")}, 0);
        MonitorOptions options;
        options.gatherNoticesMs = 10;
        options.notificationBus = QDBusConnection::connectToBus(busAddress_, QStringLiteral("lonely"));
        QVERIFY(driver.open(options));
        QSignalSpy noticed(&driver.frame().notices(), &ChangeNotices::noticeReady);
        emit driver.frame().monitor().hostChecked(checked(QStringLiteral("srv.lab.test"), Alive, NoAnswer));
        QTRY_COMPARE(noticed.count(), 1);
        QTest::qWait(200); // the call's failure comes back
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(driver.close());
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
    }

    // The tooltip names up to five hosts that do not answer, as the window
    // handles their results.
    void tooltipNamesTheHostsDown()
    {
        MonitorDriver driver;
        QList<HostRecord> hosts;
        for (int i = 1; i <= 7; ++i)
            hosts << quickHost(QStringLiteral("gone%1.orvane.test").arg(i)); // no resolver answers here
        driver.storeHosts(hosts, 1);
        QVERIFY(driver.open());
        QTRY_COMPARE_WITH_TIMEOUT(driver.frame().tray().tooltipText(),
                                  QStringLiteral("Vantry is started\nNot answering: gone1.orvane.test, "
                                                 "gone2.orvane.test, gone3.orvane.test, gone4.orvane.test, "
                                                 "gone5.orvane.test and 2 more"),
                                  15000);
        QVERIFY(driver.close());
    }

    // The check rule in the dialog: each field shows its value within its
    // range; typed values are stored and reach the next check.
    void settingsEditTheCheckRule()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("srv.lab.test")}, 0);
        QVERIFY(driver.open());
        QTimer::singleShot(50, [&] {
            auto *dialog = qobject_cast<CSettingsDlg *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const QList<QSpinBox *> &fields = dialog->ruleFields();
            QCOMPARE(fields.size(), 5);
            // A file from before the rule: one echo until an answer, one check each.
            QCOMPARE(fields[0]->text(), QStringLiteral("One, until an answer"));
            QCOMPARE(fields[0]->accessibleName(), QStringLiteral("Echoes per check"));
            QCOMPARE(fields[1]->text(), QStringLiteral("20 %"));
            QCOMPARE(fields[2]->maximum(), 60000);
            const int typed[] = {7, 35, 400, 3, 2};
            for (int i = 0; i < 5; ++i) {
                fields[i]->setFocus();
                fields[i]->selectAll();
                QTest::keyClicks(fields[i], QString::number(typed[i]));
                QTest::keyClick(fields[i], Qt::Key_Tab);
            }
            dialog->accept();
        });
        driver.frame().openSettings();
        const auto stored = driver.settings();
        QCOMPARE(stored->value("Options/Echoes per Check").toInt(), 7);
        QCOMPARE(stored->value("Options/Degraded Loss Percent").toInt(), 35);
        QCOMPARE(stored->value("Options/Degraded RTT ms").toInt(), 400);
        QCOMPARE(stored->value("Options/Checks Before Alert").toInt(), 3);
        QCOMPARE(stored->value("Options/Checks Before Recovery").toInt(), 2);
        const auto next = driver.frame().monitor().table().beginCheck(1, QDateTime::currentDateTime());
        QVERIFY(next);
        QCOMPARE(next->rule.echoesPerCheck, 7);
        QCOMPARE(next->rule.checksBeforeAlert, 3);
        QVERIFY(driver.close());
    }

    // The dialog's choices are stored and put to work: the endpoint answers
    // GET /metrics alone, and a flood of connections leaves it answering.
    void settingsStartTheMetricsEndpoint()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("srv.lab.test"), quickHost("evil\"name")}, 0);
        QVERIFY(driver.open());
        const quint16 port = freePort();
        QTimer::singleShot(50, [&] {
            auto *dialog = qobject_cast<CSettingsDlg *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Vantry - Settings"));
            dialog->alarm()->setCurrentIndex(1);
            dialog->exportMetrics()->setChecked(true);
            dialog->port()->setValue(port);
            dialog->address()->setText(QStringLiteral("127.0.0.1"));
            dialog->accept();
        });
        driver.frame().openSettings();
        const auto stored = driver.settings();
        QCOMPARE(stored->value("Options/Alarm Mode").toInt(), 1);
        QCOMPARE(stored->value("Options/Metrics Port").toInt(), int(port));
        QCOMPARE(stored->value("Options/Metrics Address").toString(), QStringLiteral("127.0.0.1"));
        QVERIFY(driver.frame().metrics().listening());

        const auto metrics = httpGet(port, "GET", "/metrics");
        QCOMPARE(metrics.first, QByteArray("HTTP/1.1 200 OK"));
        QVERIFY(metrics.second.contains("vantry_monitor_running 0\n"));
        QVERIFY(metrics.second.contains("vantry_host_up{host=\"evil\\\"name\",description="));
        QCOMPARE(httpGet(port, "GET", "/").first.split(' ').value(1), QByteArray("404"));
        QVERIFY(httpGet(port, "POST", "/metrics").first.split(' ').value(1) != "200");

        QList<QTcpSocket *> flood;
        for (int i = 0; i < 60; ++i) {
            flood << new QTcpSocket;
            flood.last()->connectToHost(QHostAddress::LocalHost, port);
        }
        QTest::qWait(300);
        qDeleteAll(flood);
        QTest::qWait(300);
        QCOMPARE(httpGet(port, "GET", "/metrics").first, QByteArray("HTTP/1.1 200 OK"));

        // Switched off: the port is free again.
        MonitorSettings off = driver.frame().settings();
        off.metricsPort = 0;
        driver.frame().applySettings(off);
        QVERIFY(!driver.frame().metrics().listening());
        QVERIFY(driver.close());
    }
};

ORVANE_NETWORK_TEST_MAIN(VantryReportingTest)
#include "vantry_reporting_test.moc"

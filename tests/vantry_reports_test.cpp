// What Vantry makes of finished checks, without any window: when the alarm
// sounds, the notices it gathers, the metrics text, and the stored settings.
#include "changenotices.h"
#include "checkrule.h"
#include "hoststore.h"
#include "metricstext.h"
#include "historycsv.h"
#include "mute.h"
#include "monitoroptions.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

HostResult result(const QString &name, HostStatus before, HostStatus after, const QDateTime &at = {},
                  const QDateTime &outageStarted = {}, const QString &description = {})
{
    HostResult checked;
    checked.name = name;
    checked.description = description;
    checked.outageStarted = outageStarted;
    checked.before = before;
    checked.after = after;
    checked.checkedAt = at.isValid() ? at : QDateTime::currentDateTime();
    if (after == Alive)
        checked.roundTripUs = 1500;
    return checked;
}

HostRecord host(const QString &name, HostStatus status, const QString &description = QString())
{
    HostRecord record;
    record.name = name;
    record.description = description;
    record.status = status;
    record.since = QDateTime::fromSecsSinceEpoch(1800000000);
    return record;
}

} // namespace

class VantryReportsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString settingsPath() const { return folder_.filePath(QStringLiteral("Quorvel/Vantry.conf")); }

private slots:
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path()); }
    void init() { QFile::remove(settingsPath()); }

    void alarmModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("parent"); // "behind" it, "left" behind by it, or none
        QTest::addColumn<bool>("sounds");
        const struct {
            const char *name;
            HostStatus before, after;
            const char *parent;
        } checks[] = {{"stops answering", Alive, NoAnswer, ""},
                      {"stays down", NoAnswer, NoAnswer, ""},
                      {"becomes unknown", NoAnswer, UnknownHost, ""},
                      {"first check fails", NoResult, NoAnswer, ""},
                      {"answers", NoAnswer, Alive, ""},
                      {"down behind its parent", Alive, NoAnswer, "behind"},
                      {"still down, the parent back", NoAnswer, NoAnswer, "left"}};
        const bool expected[3][7] = {{true, true, true, true, false, false, true},       // every failed check
                                     {true, false, true, true, false, false, true},      // only a change to failing
                                     {false, false, false, false, false, false, false}}; // never
        for (int mode = 0; mode < 3; ++mode)
            for (int i = 0; i < 7; ++i)
                QTest::addRow("mode %d, %s", mode, checks[i].name)
                    << mode << int(checks[i].before) << int(checks[i].after) << QString::fromLatin1(checks[i].parent)
                    << expected[mode][i];
    }
    void alarmModes()
    {
        QFETCH(int, mode);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, parent);
        QFETCH(bool, sounds);
        HostResult checked = result(QStringLiteral("h"), HostStatus(before), HostStatus(after));
        (parent == QLatin1String("behind") ? checked.behindParent : checked.leftBehind) =
            parent.isEmpty() ? QString() : QStringLiteral("router");
        QCOMPARE(alarmSounds(mode, checked), sounds);
    }

    // One notice per change, changes of one round gathered, nothing while a
    // host stays down, and how long it was down when it answers again.
    void noticesOfChanges()
    {
        ChangeNotices notices(50);
        QSignalSpy said(&notices, &ChangeNotices::noticeReady);
        const auto notice = [&](int index) { return said.at(index).at(0).value<ChangeNotice>(); };
        const QDateTime start = QDateTime::currentDateTime();

        // Down since the first check that found it so, not the one that confirmed it.
        HostResult down = result(QStringLiteral("srv.lab.test"), Alive, NoAnswer, start.addSecs(120), start,
                                 QStringLiteral("The server"));
        down.address = *IpAddress::parse(QStringLiteral("198.18.3.2"));
        notices.take(down);
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(notice(0).summary, QStringLiteral("The server — srv.lab.test (198.18.3.2) stopped answering"));
        QCOMPARE(notice(0).body,
                 QStringLiteral("Down since ") + QLocale().toString(start.time(), QLocale::ShortFormat));
        QCOMPARE(notice(0).host, QStringLiteral("srv.lab.test"));
        QVERIFY(notice(0).critical && notice(0).single);
        QCOMPARE(notice(0).category, QStringLiteral("network.disconnected"));

        notices.take(result(QStringLiteral("srv.lab.test"), NoAnswer, NoAnswer));
        notices.take(result(QStringLiteral("fine.lab.test"), NoResult, Alive));
        QTest::qWait(150);
        QCOMPARE(said.count(), 1);

        notices.take(result(QStringLiteral("srv.lab.test"), NoAnswer, Alive, start.addSecs(12 * 60), start));
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(notice(1).summary, QStringLiteral("srv.lab.test answers again"));
        QCOMPARE(notice(1).body, QStringLiteral("Back after 12 min 00 s"));
        QVERIFY(!notice(1).critical);
        QCOMPARE(notice(1).category, QStringLiteral("network.connected"));

        // Down from its first check on: said as well, and so is its recovery.
        notices.take(result(QStringLiteral("never.lab.test"), NoResult, UnknownHost, start));
        QTRY_COMPARE(said.count(), 3);
        QCOMPARE(notice(2).summary, QStringLiteral("never.lab.test is unknown"));
        notices.take(result(QStringLiteral("never.lab.test"), UnknownHost, Alive, start.addSecs(45), start));
        QTRY_COMPARE(said.count(), 4);
        QCOMPARE(notice(3).summary, QStringLiteral("never.lab.test answers again"));
        QCOMPARE(notice(3).body, QStringLiteral("Back after 45 s"));

        const QStringList round{"a", "b", "c", "d", "e"};
        for (const QString &name : round)
            notices.take(result(name, Alive, name == QLatin1String("e") ? UnknownHost : NoAnswer));
        QTRY_COMPARE(said.count(), 5);
        QCOMPARE(notice(4).summary, QStringLiteral("5 hosts stopped answering: a, b, c, …"));
        QCOMPARE(notice(4).body.split(QLatin1Char('\n')).last(), QStringLiteral("e is unknown"));
        QCOMPARE(notice(4).host, QStringLiteral("a"));
        QVERIFY(!notice(4).single);

        // Degraded and down in one round are said apart.
        notices.take(result(QStringLiteral("h20"), Alive, Degraded));
        notices.take(result(QStringLiteral("h22"), Alive, NoAnswer));
        notices.take(result(QStringLiteral("h23"), Alive, NoAnswer));
        QTRY_COMPARE(said.count(), 6);
        QCOMPARE(notice(5).summary, QStringLiteral("2 hosts stopped answering: h22, h23; h20 is degraded"));
        said.removeLast();

        // Degraded is said as such, and is no emergency.
        notices.take(result(QStringLiteral("slow.lab.test"), Alive, Degraded, start));
        QTRY_COMPARE(said.count(), 6);
        QCOMPARE(notice(5).summary, QStringLiteral("slow.lab.test is degraded"));
        QVERIFY(notice(5).body.startsWith(QLatin1String("Degraded since ")));
        QVERIFY(!notice(5).critical);
    }

    // Hosts down behind a parent that is down are counted in the parent's
    // notice, said again in its place when more come; they say nothing of
    // their own, down or back.
    void hostsBehindADownParent()
    {
        ChangeNotices notices(50);
        QSignalSpy said(&notices, &ChangeNotices::noticeReady);
        const auto notice = [&](int index) { return said.at(index).at(0).value<ChangeNotice>(); };
        const QDateTime start = QDateTime::currentDateTime();
        const QString since = QLocale().toString(start.time(), QLocale::ShortFormat);
        const auto behind = [&](const QString &name, HostStatus before, HostStatus after) {
            HostResult checked = result(name, before, after, start, after == Alive ? start : QDateTime());
            checked.behindParent = QStringLiteral("router");
            return checked;
        };

        notices.take(result(QStringLiteral("router"), Alive, NoAnswer, start));
        notices.take(behind(QStringLiteral("a"), Alive, NoAnswer));
        notices.take(behind(QStringLiteral("b"), NoResult, UnknownHost));
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(notice(0).summary, QStringLiteral("router stopped answering"));
        QCOMPARE(notice(0).body, QStringLiteral("Down since %1, 2 hosts behind it").arg(since));
        QVERIFY(notice(0).single);

        notices.take(behind(QStringLiteral("c"), Alive, NoAnswer));
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(notice(1).host, QStringLiteral("router"));
        QVERIFY(notice(1).single); // in the place of the first
        QCOMPARE(notice(1).body, QStringLiteral("Down since %1, 3 hosts behind it").arg(since));

        notices.take(behind(QStringLiteral("a"), NoAnswer, Alive));
        notices.take(behind(QStringLiteral("b"), NoAnswer, NoAnswer));
        QTest::qWait(150);
        QCOMPARE(said.count(), 2);

        // The parent back, a host still down behind it is said on its own.
        HostResult own = result(QStringLiteral("c"), NoAnswer, NoAnswer, start);
        own.leftBehind = QStringLiteral("router");
        notices.take(own);
        QTRY_COMPARE(said.count(), 3);
        QCOMPARE(notice(2).summary, QStringLiteral("c stopped answering"));

        // With others in one round, the parent's line counts them.
        notices.take(result(QStringLiteral("router"), NoAnswer, Alive, start, start));
        notices.take(result(QStringLiteral("other"), Alive, NoAnswer, start));
        notices.take(result(QStringLiteral("router"), Alive, NoAnswer, start));
        notices.take(behind(QStringLiteral("d"), Alive, NoAnswer));
        QTRY_COMPARE(said.count(), 5);
        QCOMPARE(notice(3).body,
                 QStringLiteral("other stopped answering\nrouter stopped answering, 2 hosts behind it"));

        // A host judged before its parent in the same round: behind it, not said apart.
        notices.take(result(QStringLiteral("router"), NoAnswer, Alive, start, start));
        notices.take(result(QStringLiteral("e"), Alive, NoAnswer, start));
        HostResult parent = result(QStringLiteral("router"), Alive, NoAnswer, start);
        parent.nowBehind = QStringList{QStringLiteral("e")};
        notices.take(parent);
        QTRY_COMPARE(said.count(), 7); // the router's return and its new outage
        QCOMPARE(notice(5).summary, QStringLiteral("router stopped answering"));
        QVERIFY2(notice(5).body.endsWith(QLatin1String(" hosts behind it")), qPrintable(notice(5).body));
        QCOMPARE(notice(6).summary, QStringLiteral("router answers again"));
    }

    // History as CSV, a roll-up's row and single checks' rows: a host name
    // that would break the format or run as a formula is quoted and defused.
    void historyAsCsv()
    {
        const qint64 at = QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch();
        const auto checkAt = [](qint64 atMs, HostStatus status, std::optional<uint32_t> rttUs = {},
                                std::optional<double> loss = {}) {
            HistorySample sample;
            sample.atMs = atMs;
            sample.status = status;
            sample.roundTripUs = rttUs;
            sample.lossPercent = loss;
            return checkBucket(sample);
        };
        HistoryBucket rolledUp;
        rolledUp.startMs = at - 30 * 60000;
        rolledUp.widthMs = 5 * 60000;
        rolledUp.checks = 5;
        rolledUp.failures = 1;
        rolledUp.lossPercent = 20.5;
        rolledUp.minMs = 0.25;
        rolledUp.medianMs = 1;
        rolledUp.maxMs = 9;
        const QByteArray csv =
            historyCsv(QStringLiteral("=evil,\"x\""),
                       {rolledUp, checkAt(at, Alive, 1500), checkAt(at + 60000, Degraded, 300000, 40),
                        checkAt(at + 120000, UnknownHost)});
        QCOMPARE(QString::fromUtf8(csv),
                 QStringLiteral("time,host,period_s,checks,status,down_checks,loss_percent,rtt_min_ms,rtt_median_ms,"
                                "rtt_max_ms\n"
                                "2026-12-14T09:00:00.000Z,\"'=evil,\"\"x\"\"\",300,5,,1,20.5,0.250,1.000,9.000\n"
                                "2026-12-14T09:30:00.000Z,\"'=evil,\"\"x\"\"\",0,1,up,0,0.0,1.500,1.500,1.500\n"
                                "2026-12-14T09:31:00.000Z,\"'=evil,\"\"x\"\"\",0,1,degraded,0,40.0,300.000,300.000,"
                                "300.000\n"
                                "2026-12-14T09:32:00.000Z,\"'=evil,\"\"x\"\"\",0,1,down,1,100.0,,,\n"));
    }

    // How long a mute lasts, and how it is said.
    void muteSpans()
    {
        const QDateTime now(QDate(2026, 12, 14), QTime(22, 30));
        QCOMPARE(muteEnd(MuteSpan::OneHour, now), now.addSecs(3600));
        QCOMPARE(muteEnd(MuteSpan::UntilTomorrow, now), QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        const QDateTime never = muteEnd(MuteSpan::UntilUnmuted, now);
        QVERIFY(mutedAt(never, now.addYears(100)));
        QCOMPARE(muteText(never, now), QStringLiteral("until unmuted"));
        QVERIFY(muteText(now.addSecs(3600), now).startsWith(QLatin1String("until ")));
        QVERIFY(muteText(now.addSecs(7200), now).startsWith(QLatin1String("until tomorrow ")));
        QCOMPARE(muteText(now.addSecs(-1), now), QString()); // over
        QVERIFY(!mutedAt(QDateTime(), now));
        QCOMPARE(loadedMute(storedMute(now)), now);
        QCOMPARE(loadedMute(QString()), QDateTime());
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << qint64(45) << "45 s";
        QTest::newRow("minutes") << qint64(12 * 60 + 5) << "12 min 05 s";
        QTest::newRow("hours") << qint64(3 * 3600 + 5 * 60) << "3 h 5 min";
        QTest::newRow("days") << qint64(2 * 86400 + 4 * 3600) << "2 d 4 h";
    }
    void durations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(durationText(seconds), text);
    }

    // The text as Prometheus reads it, also with names that try to break it.
    void metricsFormat()
    {
        HostRecord server = host(QStringLiteral("srv.lab.test"), NoAnswer, QStringLiteral("The server"));
        server.counts.take(result(server.name, NoResult, Alive));
        server.counts.take(result(server.name, Alive, NoAnswer));
        // A check of five echoes, three answered: one in each of three buckets.
        HostResult measured = result(server.name, NoAnswer, NoAnswer);
        measured.sent = 5;
        measured.answeredUs = {40, 3000, 40000};
        server.counts.take(measured);
        server.address = *IpAddress::parse(QStringLiteral("198.18.3.2"));
        const QString hostile = QStringLiteral("evil\"} 1\nvantry_monitor_running 0\\");
        const std::vector<HostRecord> hosts{server, host(hostile, Alive, QStringLiteral("line\r\nend"))};
        const QString text = metricsText(hosts, true);
        QVERIFY(text.contains(QStringLiteral("vantry_host_up{host=\"srv.lab.test\",description=\"The server\"} 0\n")));
        QVERIFY(
            text.contains(QStringLiteral("vantry_checks_total{host=\"srv.lab.test\",description=\"The server\"} 3\n")));
        QVERIFY(text.contains(
            QStringLiteral("vantry_check_failures_total{host=\"srv.lab.test\",description=\"The server\"} 2\n")));
        QVERIFY(text.contains(
            QStringLiteral("vantry_host_rtt_seconds{host=\"srv.lab.test\",description=\"The server\"} 0.001500\n")));
        QVERIFY(text.contains(QStringLiteral(
            "vantry_host_status{host=\"srv.lab.test\",description=\"The server\",status=\"no_answer\"} 1\n")));
        QVERIFY(text.contains(QStringLiteral(
            "vantry_host_status_since_seconds{host=\"srv.lab.test\",description=\"The server\"} 1800000000\n")));
        QVERIFY(text.contains(QStringLiteral(
            "vantry_host_up{host=\"evil\\\"} 1\\nvantry_monitor_running 0\\\\\",description=\"line \\nend\"} 1\n")));
        const QString probe =
            QStringLiteral("{host=\"srv.lab.test\",description=\"The server\",address=\"198.18.3.2\",family=\"ipv4\"");
        QVERIFY(text.contains(QStringLiteral("vantry_probes_sent_total") + probe + QStringLiteral("} 5\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_probes_received_total") + probe + QStringLiteral("} 3\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_host_state") + probe + QStringLiteral(",state=\"down\"} 1\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_host_state") + probe + QStringLiteral(",state=\"up\"} 0\n")));
        // Cumulative per bound (50 µs doubling), then +Inf.
        QVERIFY(text.contains(QStringLiteral("vantry_probe_rtt_seconds_bucket") + probe
                              + QStringLiteral(",le=\"5e-05\"} 1\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_probe_rtt_seconds_bucket") + probe
                              + QStringLiteral(",le=\"0.0032\"} 2\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_probe_rtt_seconds_bucket") + probe
                              + QStringLiteral(",le=\"+Inf\"} 3\n")));
        QVERIFY(text.contains(QStringLiteral("vantry_probe_rtt_seconds_count") + probe + QStringLiteral("} 3\n")));
        // Exactly one running line: the hostile name made none.
        QCOMPARE(text.count(QStringLiteral("\nvantry_monitor_running ")), 1);
        QVERIFY(text.endsWith(QStringLiteral("vantry_monitor_running 1\n")));

        const QString promtool = QStandardPaths::findExecutable(QStringLiteral("promtool"));
        if (promtool.isEmpty())
            QSKIP("promtool (Debian's prometheus package) is not installed");
        QProcess check;
        check.start(promtool, {QStringLiteral("check"), QStringLiteral("metrics")});
        check.write(text.toUtf8());
        check.closeWriteChannel();
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
    }

    // Absent values, values of another version, and a round trip through the file.
    void storedSettings_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("expected"); // alarm, notifications, port, address
        QTest::newRow("absent") << QVariantMap{} << "0 1 0 127.0.0.1";
        QTest::newRow("chosen") << QVariantMap{{"Alarm Mode", 1},
                                               {"Notifications", 0},
                                               {"Metrics Port", 9300},
                                               {"Metrics Address", "::1"}}
                                << "1 0 9300 ::1";
        QTest::newRow("unknown mode, port out of range")
            << QVariantMap{{"Alarm Mode", 7}, {"Metrics Port", 80}} << "0 1 0 127.0.0.1";
    }
    void storedSettings()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, expected);
        {
            QSettings file(QStringLiteral("Quorvel"), QStringLiteral("Vantry"));
            for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry)
                file.setValue(QStringLiteral("Options/") + entry.key(), entry.value());
        }
        HostStore store;
        const auto shown = [](const MonitorSettings &settings) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(settings.alarmMode)
                .arg(settings.notifications)
                .arg(settings.metricsPort)
                .arg(settings.metricsAddress);
        };
        QCOMPARE(shown(loadMonitorSettings(store)), expected);
        MonitorSettings chosen;
        chosen.alarmMode = MonitorSettings::NeverSound;
        chosen.notifications = false;
        chosen.metricsPort = 9273;
        chosen.metricsAddress = QStringLiteral("198.18.1.2");
        saveMonitorSettings(store, chosen);
        // A removal rewrites the hosts: the settings stay.
        store.rewriteHosts({host(QStringLiteral("a"), NoResult)});
        QCOMPARE(shown(loadMonitorSettings(store)), QStringLiteral("2 0 9273 198.18.1.2"));
        QCOMPARE(store.load().hosts.size(), size_t(1));
    }

    // A change is said only after the rule's checks in a row found it; a
    // host's first check is said at once.
    void changesSaidAfterChecksInARow_data()
    {
        QTest::addColumn<int>("alert");
        QTest::addColumn<int>("recovery");
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<QList<int>>("reported");
        const int up = Alive, down = NoAnswer, slow = Degraded;
        QTest::newRow("as before the rule") << 1 << 1 << QList<int>{up, down, up} << QList<int>{up, down, up};
        QTest::newRow("one lost check is no alert")
            << 2 << 1 << QList<int>{up, down, up, down, down, up} << QList<int>{up, up, up, up, down, up};
        QTest::newRow("back after three good checks") << 1 << 3 << QList<int>{down, up, up, down, up, up, up}
                                                      << QList<int>{down, down, down, down, down, down, up};
        QTest::newRow("degraded then down count apart")
            << 2 << 1 << QList<int>{up, slow, down, down} << QList<int>{up, up, up, down};
        QTest::newRow("the first check said at once") << 3 << 1 << QList<int>{down, up} << QList<int>{down, up};
    }
    void changesSaidAfterChecksInARow()
    {
        QFETCH(int, alert);
        QFETCH(int, recovery);
        QFETCH(QList<int>, found);
        CheckRule rule;
        rule.checksBeforeAlert = alert;
        rule.checksBeforeRecovery = recovery;
        HostRecord record;
        HostStatus reported = NoResult;
        QList<int> said;
        for (const int status : found)
            said << (reported = reportedStatus(record, reported, HostStatus(status), rule));
        QTEST(said, "reported");
    }

    // Several echoes judged: loss and median round trip against the thresholds.
    void echoesJudged_data()
    {
        QTest::addColumn<QList<int>>("roundTripsMs"); // -1: lost
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("loss");
        QTest::addColumn<int>("medianUs"); // -1: none
        QTest::newRow("all answered") << QList<int>{1, 2, 3, 4, 5} << int(Alive) << 0.0 << 3000;
        QTest::newRow("one of five lost") << QList<int>{1, -1, 3, 4, 5} << int(Degraded) << 20.0 << 3500;
        QTest::newRow("slow median") << QList<int>{300, 300, 1, 300, 300} << int(Degraded) << 0.0 << 300000;
        QTest::newRow("all lost") << QList<int>{-1, -1} << int(NoAnswer) << 100.0 << -1;
        QTest::newRow("one of ten lost") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, -1} << int(Alive) << 10.0 << 1000;
    }
    void echoesJudged()
    {
        QFETCH(QList<int>, roundTripsMs);
        std::vector<std::optional<uint32_t>> roundTrips;
        for (const int ms : roundTripsMs)
            roundTrips.push_back(ms < 0 ? std::nullopt : std::optional<uint32_t>(uint32_t(ms) * 1000));
        const CheckMeasure measure = measureEchoes(roundTrips, CheckRule{});
        QTEST(int(measure.status), "status");
        QTEST(measure.lossPercent, "loss");
        QTEST(measure.medianUs ? int(*measure.medianUs) : -1, "medianUs");
    }

    // A new install measures with five echoes and alerts after two checks,
    // and writes so at once; a file from before the rule keeps one echo and
    // one check.
    void checkRuleOfANewInstallAndOfAnOlderFile()
    {
        QFile::remove(HostStore().fileName());
        HostStore fresh;
        fresh.load();
        QVERIFY(fresh.newInstall());
        QCOMPARE(loadMonitorSettings(fresh).rule.echoesPerCheck, 5);
        HostStore again;
        again.load();
        QVERIFY(!again.newInstall());
        const CheckRule kept = loadMonitorSettings(again).rule;
        QCOMPARE(kept.echoesPerCheck, 5);
        QCOMPARE(kept.checksBeforeAlert, 2);

        QSettings(QStringLiteral("Quorvel"), QStringLiteral("Vantry")).clear();
        QSettings(QStringLiteral("Quorvel"), QStringLiteral("Vantry"))
            .setValue(QStringLiteral("Options/Alarm Mode"), 1);
        HostStore older;
        older.load();
        const CheckRule before = loadMonitorSettings(older).rule;
        QCOMPARE(before.echoesPerCheck, 0);
        QCOMPARE(before.checksBeforeAlert, 1);
        QCOMPARE(before.checksBeforeRecovery, 1);
    }
};

QTEST_GUILESS_MAIN(VantryReportsTest)
#include "vantry_reports_test.moc"

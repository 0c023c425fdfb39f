// The report mode as a script runs it: the real program, no display, the
// stored options, against the lab's peers; its output read back, its exit
// status, its refusals and Ctrl+C.
#include "lab.h"
#include "optiontable.h"
#include "settingsstore.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>

namespace {

constexpr int kRounds = 40;

struct Report {
    int exitCode = -1;
    QString out;
    QString err;
};

QJsonArray linesOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8())
        .object()[QStringLiteral("runs")][0][QStringLiteral("lines")]
        .toArray();
}

int countKind(const QJsonArray &lines, const QString &kind)
{
    int count = 0;
    for (const QJsonValue &line : lines)
        count += line[QStringLiteral("record")][QStringLiteral("kind")].toString() == kind;
    return count;
}

} // namespace

class LabReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsFolder;

    QProcessEnvironment environment(const QString &configHome = QString()) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           configHome.isEmpty() ? settingsFolder.path() : configHome);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), settingsFolder.filePath(QStringLiteral("state")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    void startReport(QProcess &process, const QStringList &arguments, const QString &configHome = QString()) const
    {
        process.setProcessEnvironment(environment(configHome));
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane"),
                      QStringList{QStringLiteral("--report")} + arguments);
    }

    // Values of the "Options" section into the settings under home.
    static void storeOptions(const QTemporaryDir &home, const QVariantMap &options)
    {
        QSettings stored(home.filePath(QStringLiteral("Quorvel/Orvane.conf")), QSettings::IniFormat);
        for (auto it = options.begin(); it != options.end(); ++it)
            stored.setValue(QStringLiteral("Options/") + it.key(), it.value());
    }

    // configHome: where the settings are, other than the tests' own.
    Report report(const QStringList &arguments, const QString &configHome = QString()) const
    {
        QProcess process;
        startReport(process, arguments, configHome);
        Report result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_LAB();
        // Stored options apply: short waits, a whois server in the lab, the
        // Scanner's status checks on, one service to check.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        OptionValues options;
        options.pingTrace.pingTimeout = 1;
        options.pingTrace.numberOfHops = 4;
        options.pingTrace.packetsToSend = 2;
        options.whois.autodetect = false;
        options.whois.server = QString::fromLatin1(lab::kServer);
        options.whois.port = lab::WhoisPort;
        options.scanner.enabled = true;
        options.scanner.timeout = 1;
        options.scanner.parallel = 16;
        options.services.services = {{QStringLiteral("7"), QStringLiteral("TCP"), QStringLiteral("Echo")}};
        QVERIFY(SettingsStore(HistoryNames{}).SaveSettings(WindowSettings{}, options, HistoryLists{}).isEmpty());
    }

    // Each tool once against a peer that answers and once against one that
    // does not: the exit status says which, the JSON holds the records.
    void everyTool_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("kind");  // a record kind the output holds
        QTest::addColumn<int>("kindCount"); // how many lines of it
        const QString server = QString::fromLatin1(lab::kServer);
        const QString silent = QString::fromLatin1(lab::kSilentServer);
        const QString json = QStringLiteral("--format=json");
        QTest::newRow("ping") << QStringList{QStringLiteral("ping"), server, json} << 0 << "reply" << 2;
        QTest::newRow("ping cycles") << QStringList{QStringLiteral("ping"), server, json, QStringLiteral("--cycles"),
                                                    QStringLiteral("3")}
                                     << 0 << "reply" << 3;
        QTest::newRow("ping silent") << QStringList{QStringLiteral("ping"), silent, json, QStringLiteral("--cycles=1")}
                                     << 1 << "timeout" << 1;
        QTest::newRow("ping -6") << QStringList{QStringLiteral("ping"), QString::fromLatin1(lab::kDualName),
                                                QStringLiteral("-6"), json}
                                 << 0 << "reply" << 2;
        QTest::newRow("trace") << QStringList{QStringLiteral("trace"), QString::fromLatin1(lab::kServerName), json} << 0
                               << "hop" << 3;
        QTest::newRow("trace silent") << QStringList{QStringLiteral("trace"), silent, json} << 1 << "hop" << 2;
        QTest::newRow("lookup") << QStringList{QStringLiteral("lookup"), QString::fromLatin1(lab::kServerName), json}
                                << 0 << "address" << 1;
        QTest::newRow("lookup unknown") << QStringList{QStringLiteral("lookup"), QString::fromLatin1(lab::kUnknownName),
                                                       json}
                                        << 1 << "failure" << 1;
        QTest::newRow("daytime") << QStringList{QStringLiteral("daytime"), server, json} << 0 << "plain" << 1;
        QTest::newRow("time") << QStringList{QStringLiteral("time"), server, json} << 0 << "plain" << 3;
        QTest::newRow("time silent") << QStringList{QStringLiteral("time"), silent, json} << 1 << "timeout" << 1;
        QTest::newRow("services") << QStringList{QStringLiteral("services"), server, json} << 0 << "service" << 1;
        QTest::newRow("localinfo") << QStringList{QStringLiteral("localinfo"), json} << 0 << "name" << 0;
    }
    void everyTool()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kind);
        const Report result = report(arguments);
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        QTEST(result.exitCode, "exitCode");
        const QJsonArray lines = linesOf(result.out);
        QVERIFY2(!lines.isEmpty() || arguments.first() == QLatin1String("localinfo"), qPrintable(result.out));
        QTEST(countKind(lines, kind), "kindCount");
    }

    // Local Info lists the kernel's routes, not only the default ones, as
    // `ip route` has them.
    void localInfoListsRoutes()
    {
        const Report result = report({QStringLiteral("localinfo")});
        QCOMPARE(result.exitCode, 0);
        QProcess ip;
        ip.start(
            QStringLiteral("ip"),
            {QStringLiteral("-o"), QStringLiteral("route"), QStringLiteral("get"), QString::fromLatin1(lab::kServer)});
        QVERIFY(ip.waitForFinished(5000));
        const QStringList words = QString::fromUtf8(ip.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        const QString device = words.value(words.indexOf(QStringLiteral("dev")) + 1);
        for (const QString &route : {QStringLiteral("IPv4 route: 198.18.0.0/15 via 198.18.1.1 (%1)").arg(device),
                                     QStringLiteral("IPv6 route: 2001:2::/48 via 2001:2:0:1::1 (%1)").arg(device),
                                     QStringLiteral("IPv4 route: 198.18.4.0/24 on br0")})
            QVERIFY2(result.out.contains(QStringLiteral("\n  ") + route + QLatin1Char('\n')),
                     qPrintable(route + QStringLiteral(" not in:\n") + result.out));
    }

    // A Scanner range as CSV: one row per address, the answering ones alive.
    // (The counted server, .4, belongs to the tests that count its echoes.)
    void scannerRange()
    {
        const Report result = report({QStringLiteral("scanner"), QStringLiteral("198.18.3.1-198.18.3.3"),
                                      QStringLiteral("--format"), QStringLiteral("csv")});
        QCOMPARE(result.exitCode, 0);
        QStringList rows = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.takeFirst(), QStringLiteral("address,name,status,rtt_ms,mac,vendor,found_by,change"));
        QCOMPARE(rows.size(), 3);
        QStringList addresses;
        for (const QString &row : rows)
            addresses << row.section(QLatin1Char(','), 0, 0);
        QCOMPARE(addresses, (QStringList{"198.18.3.1", "198.18.3.2", "198.18.3.3"}));
        QCOMPARE(rows[1].section(QLatin1Char(','), 1, 2), QStringLiteral("srv.lab.test,Host is alive"));
        QCOMPARE(rows[1].section(QLatin1Char(','), 6), QStringLiteral("echo,"));
        QCOMPARE(rows[2].section(QLatin1Char(','), 2, 2), QStringLiteral("No answer from host"));

        // A CIDR block of one address.
        const Report one = report({QStringLiteral("scanner"), QStringLiteral("198.18.3.3/32")});
        QCOMPARE(one.exitCode, 1);
        QCOMPARE(one.out.count(QLatin1Char('\n')), 2);
        QVERIFY2(one.out.endsWith(QLatin1String("0 of 1 answering\n")), qPrintable(one.out));

        // Any answering address makes the run a success, not only the first.
        QCOMPARE(report({QStringLiteral("scanner"), QStringLiteral("198.18.3.3-198.18.3.2")}).exitCode, 0);
    }

    // A new install (no settings file) checks whether addresses answer; with
    // the checks off, a silent address is no failure, since nothing was asked.
    void scannerStatusChecks()
    {
        QTemporaryDir fresh;
        const Report first = report({QStringLiteral("scanner"), QStringLiteral("198.18.3.2/32"),
                                     QStringLiteral("--format"), QStringLiteral("csv")},
                                    fresh.path());
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains(QLatin1String("198.18.3.2,srv.lab.test,Host is alive,")), qPrintable(first.out));

        const Report unchecked =
            report({QStringLiteral("scanner"), QStringLiteral("198.18.3.3/32"), QStringLiteral("--status"),
                    QStringLiteral("off"), QStringLiteral("--format"), QStringLiteral("csv")});
        QCOMPARE(unchecked.exitCode, 0);
        QVERIFY2(unchecked.out.contains(QLatin1String("198.18.3.3,silent.lab.test,N/A,")), qPrintable(unchecked.out));
        QCOMPARE(report({QStringLiteral("scanner"), QStringLiteral("198.18.3.3/32"), QStringLiteral("--status=on")})
                     .exitCode,
                 1);
        // No round trip is null in JSON, so a filter on it never takes a silent host.
        const Report json = report({QStringLiteral("scanner"), QStringLiteral("198.18.3.3/32"),
                                    QStringLiteral("--status=off"), QStringLiteral("--format=json")});
        const QJsonObject host =
            QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("hosts")].toArray().at(0).toObject();
        QVERIFY2(host.contains(QStringLiteral("rtt_ms")) && host[QStringLiteral("rtt_ms")].isNull(),
                 qPrintable(json.out));
    }

    // A whole silent /24, its network and broadcast addresses included, ends
    // in one timeout at the widest setting, the TCP ports' tries included.
    void silentSlash24InOneTimeout()
    {
        QTemporaryDir home;
        storeOptions(home,
                     {{QStringLiteral("Scanner Timeout"), 1},
                      {QStringLiteral("Retries"), 0},
                      {QStringLiteral("Scanner Parallel"), option("Scanner Parallel").maximum},
                      {QStringLiteral("Try TCP Ports"), 1},
                      {QStringLiteral("Enabled"), 1}});
        QElapsedTimer timer;
        timer.start();
        const Report sweep =
            report({QStringLiteral("scanner"), QString::fromLatin1(lab::kSilentNet) + QStringLiteral(".0/24"),
                    QStringLiteral("--format"), QStringLiteral("csv")},
                   home.path());
        QVERIFY2(timer.elapsed() < 1900, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(sweep.out.count(QLatin1String("No answer from host")) == 256, qPrintable(sweep.out + sweep.err));
    }

    // IPv6: a range on the client's own link with the hosts' hardware
    // addresses and makers, and the hosts that answer an echo to all nodes
    // (with the neighbours the link already knew, each checked again).
    void scannerIpv6()
    {
        const Report range = report({QStringLiteral("scanner"), QStringLiteral("2001:2:0:4::10-2001:2:0:4::13"),
                                     QStringLiteral("--format"), QStringLiteral("csv")});
        QCOMPARE(range.exitCode, 0);
        const QStringList rows = range.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[1], QStringLiteral("2001:2:0:4::10,,No answer from host,,,,,"));
        QVERIFY2(rows[2].startsWith(QLatin1String("2001:2:0:4::11,,Host is alive,")), qPrintable(rows[2]));
        QVERIFY2(rows[2].endsWith(QLatin1String(",00:00:0c:12:34:56,\"Cisco Systems, Inc\",echo,")),
                 qPrintable(rows[2]));
        QVERIFY2(rows[3].endsWith(QLatin1String(",20:85:93:b1:23:45,IOG Products LLC,echo,")), qPrintable(rows[3]));

        const Report found = report({QStringLiteral("scanner"), QStringLiteral("--discover"), QStringLiteral("br0"),
                                     QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(found.exitCode, 0);
        QStringList linkLocal;
        for (const QJsonValue &host : QJsonDocument::fromJson(found.out.toUtf8())[QStringLiteral("hosts")].toArray()) {
            if (host[QStringLiteral("address")].toString().startsWith(QLatin1String("fe80:"))
                && host[QStringLiteral("found_by")].toString() == QLatin1String("echo"))
                linkLocal << host[QStringLiteral("address")].toString() + QLatin1Char(' ')
                        + host[QStringLiteral("mac")].toString();
        }
        // The host that drops echoes never answers one.
        QCOMPARE(linkLocal,
                 (QStringList{"fe80::200:cff:fe12:3456%br0 00:00:0c:12:34:56",
                              "fe80::2285:93ff:feb1:2345%br0 20:85:93:b1:23:45"}));

        // Entries set by hand are not hosts that answered: twenty thousand of
        // them leave the rows as they were.
        QProcess ip;
        ip.start(QStringLiteral("ip"), {QStringLiteral("-batch"), QStringLiteral("-")});
        QVERIFY(ip.waitForStarted());
        for (int i = 1; i <= 20000; ++i)
            ip.write(QStringLiteral("neigh add 2001:2:0:4::1:%1 lladdr 02:00:00:00:%2:%3 nud permanent dev br0\n")
                         .arg(i, 0, 16)
                         .arg(i >> 8, 2, 16, QLatin1Char('0'))
                         .arg(i & 0xff, 2, 16, QLatin1Char('0'))
                         .toLatin1());
        ip.closeWriteChannel();
        QVERIFY(ip.waitForFinished(60000) && ip.exitCode() == 0);
        const Report crowded = report({QStringLiteral("scanner"), QStringLiteral("--discover"), QStringLiteral("br0"),
                                       QStringLiteral("--format"), QStringLiteral("csv")});
        QProcess::execute(QStringLiteral("ip"),
                          {QStringLiteral("-6"), QStringLiteral("neigh"), QStringLiteral("flush"),
                           QStringLiteral("dev"), QStringLiteral("br0"), QStringLiteral("nud"),
                           QStringLiteral("permanent")});
        QCOMPARE(crowded.exitCode, 0);
        QVERIFY2(crowded.out.count(QLatin1Char('\n')) < 20, qPrintable(crowded.out.left(2000)));
        QVERIFY2(crowded.out.contains(QStringLiteral("fe80::200:cff:fe12:3456%br0")), qPrintable(crowded.out));

        const Report nowhere =
            report({QStringLiteral("scanner"), QStringLiteral("--discover"), QStringLiteral("nosuch0")});
        QCOMPARE(nowhere.exitCode, 1);
        QCOMPARE(nowhere.out, QStringLiteral("No interface is named nosuch0\n"));
    }

    // Echoes go a second apart, as ping sends them, or as --interval asks.
    void pingPacing()
    {
        const QStringList ping{QStringLiteral("ping"), QString::fromLatin1(lab::kServer), QStringLiteral("--cycles=3")};
        QElapsedTimer timer;
        timer.start();
        const Report paced = report(ping);
        const qint64 pacedMs = timer.restart();
        QCOMPARE(paced.exitCode, 0);
        QCOMPARE(paced.out.count(QLatin1String("Host is alive")), 3);
        QVERIFY2(pacedMs >= 2000, qPrintable(QString::number(pacedMs))); // two seconds between three echoes
        const Report quick = report(ping + QStringList{QStringLiteral("--interval=0.2")});
        const qint64 quickMs = timer.elapsed();
        QCOMPARE(quick.exitCode, 0);
        QCOMPARE(quick.out.count(QLatin1String("Host is alive")), 3);
        QVERIFY2(quickMs >= 400 && quickMs < pacedMs, qPrintable(QString::number(quickMs)));
    }

    // Trace with rounds watches the route and prints its table: every hop
    // probed once a round, the rounds apart.
    void traceWatch()
    {
        QElapsedTimer timer;
        timer.start();
        const Report result = report({QStringLiteral("trace"), QString::fromLatin1(lab::kServerName),
                                      QStringLiteral("--cycles"), QStringLiteral("5"), QStringLiteral("--interval"),
                                      QStringLiteral("0.2"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(timer.elapsed() >= 800, qPrintable(QString::number(timer.elapsed()))); // four intervals at least
        const QJsonObject watch = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(watch.value(QStringLiteral("rounds")).toInt(), 5);
        QCOMPARE(watch.value(QStringLiteral("interval_ms")).toInt(), 200);
        QCOMPARE(watch.value(QStringLiteral("target_address")).toString(), QString::fromLatin1(lab::kServer));
        QCOMPARE(watch.value(QStringLiteral("source")).toString(), QString::fromLatin1(lab::kClient));
        QVERIFY(QDateTime::fromString(watch.value(QStringLiteral("started")).toString(), Qt::ISODate).isValid());
        const QJsonArray hops = watch.value(QStringLiteral("hops")).toArray();
        QStringList seen;
        for (const QJsonValue &hop : hops) {
            const QJsonObject row = hop.toObject();
            seen << row.value(QStringLiteral("address")).toString();
            QCOMPARE(row.value(QStringLiteral("sent")).toInt(), 5);
            QCOMPARE(row.value(QStringLiteral("received")).toInt(), 5);
            QVERIFY(row.value(QStringLiteral("avg_ms")).toDouble() > 0);
        }
        QCOMPARE(seen, (QStringList{lab::kRouter1, lab::kRouter2, lab::kServer}));
        QCOMPARE(watch.value(QStringLiteral("first_real_loss_hop")).toInt(), 0);
    }

    // UDP probes find the hops to a host that drops echoes, over both
    // families: each router's time exceeded, the host's port unreachable.
    void traceWatchWithUdp_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("hops");
        // The echo trace never reached the first: the watch goes to the hop
        // limit, the last hop reaching the host as well.
        QTest::newRow("IPv4, echoes dropped")
            << QString::fromLatin1(lab::kNoPing)
            << QStringList{"198.18.1.1 2/2", "198.18.2.2 2/2", "198.18.3.16 2/2", "198.18.3.16 2/2"};
        QTest::newRow("IPv6") << QString::fromLatin1(lab::kServerV6)
                              << QStringList{"2001:2:0:1::1 2/2", "2001:2:0:2::2 2/2", "2001:2:0:3::2 2/2"};
    }
    void traceWatchWithUdp()
    {
        QFETCH(QString, target);
        const Report result = report({QStringLiteral("trace"), target, QStringLiteral("--cycles"), QStringLiteral("2"),
                                      QStringLiteral("--interval"), QStringLiteral("0.1"), QStringLiteral("--udp"),
                                      QStringLiteral("--format"), QStringLiteral("json")});
        const QJsonObject watch = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(watch.value(QStringLiteral("probe")).toString(), QStringLiteral("UDP"));
        QStringList hops;
        for (const QJsonValue &hop : watch.value(QStringLiteral("hops")).toArray())
            hops << QStringLiteral("%1 %2/%3")
                        .arg(hop.toObject().value(QStringLiteral("address")).toString())
                        .arg(hop.toObject().value(QStringLiteral("received")).toInt())
                        .arg(hop.toObject().value(QStringLiteral("sent")).toInt());
        QTEST(hops, "hops");
    }

    // A router that answers every second expiring probe is told from a path
    // that loses every second packet.
    void traceWatchTellsLimitingFromLoss_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<bool>>("rateLimited");
        QTest::addColumn<QList<double>>("loss");
        QTest::addColumn<int>("firstRealLoss");
        QTest::newRow("r2 limits its answers")
            << QString::fromLatin1(lab::kLimited) << QList<bool>{false, true, false} << QList<double>{0, 50, 0} << 0;
        QTest::newRow("the last link loses") << QString::fromLatin1(lab::kLossyForTrace)
                                             << QList<bool>{false, false, false} << QList<double>{0, 0, 50} << 3;
    }
    void traceWatchTellsLimitingFromLoss()
    {
        QFETCH(QString, target);
        // Enough rounds to tell a limit from chance.
        const Report result = report({QStringLiteral("trace"), target, QStringLiteral("--cycles"),
                                      QString::number(kRounds), QStringLiteral("--interval"), QStringLiteral("0.1"),
                                      QStringLiteral("--format"), QStringLiteral("json")});
        const QJsonObject watch = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QList<bool> limited;
        QList<double> shownLoss;
        for (const QJsonValue &hop : watch.value(QStringLiteral("hops")).toArray()) {
            limited << hop.toObject().value(QStringLiteral("rate_limited")).toBool();
            shownLoss << hop.toObject().value(QStringLiteral("loss_percent")).toDouble();
        }
        QTEST(limited, "rateLimited");
        // Every second packet is dropped; on a busy machine an answer may
        // come back after its timeout, so one probe's worth is allowed.
        QFETCH(QList<double>, loss);
        QCOMPARE(shownLoss.size(), loss.size());
        for (qsizetype i = 0; i < loss.size(); ++i)
            QVERIFY2(loss[i] == 0 ? shownLoss[i] == 0 : std::abs(shownLoss[i] - loss[i]) <= 100.0 / kRounds + 0.1,
                     qPrintable(QStringLiteral("hop %1: %2%").arg(i + 1).arg(shownLoss[i])));
        QTEST(watch.value(QStringLiteral("first_real_loss_hop")).toInt(), "firstRealLoss");
    }

    // 30 % random loss from hop 2 on, ten watches of 100 rounds side by
    // side: sampling differences between the hops never make hop 2 a
    // router's limit, and the loss is placed at hop 2 every time.
    void randomLossIsNeverTakenForALimit()
    {
        std::vector<std::unique_ptr<QProcess>> watches;
        for (int i = 0; i < 10; ++i) {
            watches.push_back(std::make_unique<QProcess>());
            startReport(*watches.back(),
                        {QStringLiteral("trace"), QString::fromLatin1(lab::kRandomLoss), QStringLiteral("--cycles"),
                         QStringLiteral("100"), QStringLiteral("--interval"), QStringLiteral("0.1"),
                         QStringLiteral("--format"), QStringLiteral("json")});
        }
        for (const auto &watch : watches) {
            QVERIFY(watch->waitForFinished(60000));
            const QJsonObject result = QJsonDocument::fromJson(watch->readAllStandardOutput()).object();
            const QJsonArray hops = result.value(QStringLiteral("hops")).toArray();
            // The route's own trace may lose its last probes too and go a hop further.
            QVERIFY(hops.size() >= 3);
            for (const QJsonValue &hop : hops)
                QVERIFY2(!hop.toObject().value(QStringLiteral("rate_limited")).toBool(),
                         qPrintable(QJsonDocument(hops).toJson(QJsonDocument::Compact)));
            QVERIFY(hops.at(1).toObject().value(QStringLiteral("loss_percent")).toDouble() > 10);
            QCOMPARE(result.value(QStringLiteral("first_real_loss_hop")).toInt(), 2);
        }
    }

    // Finger and Whois print their transcript, as Save As does.
    void textTools()
    {
        const Report whois = report({QStringLiteral("whois"), QStringLiteral("example.test")});
        QCOMPARE(whois.exitCode, 0);
        QVERIFY2(whois.out.startsWith(QLatin1String("Trying Whois for example.test...\nConnection established.")),
                 qPrintable(whois.out));
        QVERIFY(whois.out.contains(QLatin1String("Query: example.test")));

        const Report finger =
            report({QStringLiteral("finger"), QStringLiteral("user@") + QString::fromLatin1(lab::kServer)});
        QCOMPARE(finger.exitCode, 0);
        QVERIFY2(finger.out.contains(QLatin1String("Connection established.")), qPrintable(finger.out));

        const Report refused =
            report({QStringLiteral("finger"), QString::fromLatin1(lab::kRejected), QStringLiteral("--format=json")});
        QCOMPARE(refused.exitCode, 1);
        const QJsonArray lines =
            QJsonDocument::fromJson(refused.out.toUtf8()).object()[QStringLiteral("lines")].toArray();
        QVERIFY2(lines.contains(QStringLiteral("No server found there: 198.18.50.1 (port 79). ")),
                 qPrintable(refused.out));

        // QUERY@SERVER asks that server, not the one in the options.
        const Report elsewhere =
            report({QStringLiteral("whois"), QStringLiteral("example.test@") + QString::fromLatin1(lab::kRejected)});
        QCOMPARE(elsewhere.exitCode, 1);
        QVERIFY2(elsewhere.out.contains(QStringLiteral("No server found there: 198.18.50.1 (port 43).")),
                 qPrintable(elsewhere.out));
    }

    // Each record type from the authoritative server: the same records as
    // kdig finds, each with its TTL and type.
    void lookupRecordTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        const char *const rows[][2] = {{"www.knot.test", "A"},       {"www.knot.test", "AAAA"},
                                       {"alias.knot.test", "CNAME"}, {"knot.test", "MX"},
                                       {"knot.test", "NS"},          {"pointer.knot.test", "PTR"},
                                       {"knot.test", "SOA"},         {"_ldap._tcp.knot.test", "SRV"},
                                       {"knot.test", "TXT"},         {"knot.test", "CAA"}};
        for (const auto &[name, type] : rows)
            QTest::addRow("%s %s", type, name) << QString::fromLatin1(name) << QString::fromLatin1(type);
    }
    void lookupRecordTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        const Report result =
            report({QStringLiteral("lookup"), name, QStringLiteral("--type"), type, QStringLiteral("--server"),
                    QString::fromLatin1(lab::kKnot), QStringLiteral("--format=json")});
        QCOMPARE(result.exitCode, 0);
        QStringList shown;
        for (const QJsonValue &line : linesOf(result.out)) {
            const QStringList fields = line[QStringLiteral("text")].toString().split(QStringLiteral("  "));
            if (fields.size() >= 4 && fields[2] == type) {
                QCOMPARE(line[QStringLiteral("record")][QStringLiteral("kind")].toString(),
                         QStringLiteral("dns-record"));
                QCOMPARE(line[QStringLiteral("record")][QStringLiteral("ttl")].toInt(), 3600);
                shown << fields.mid(3).join(QStringLiteral("  "));
            }
        }
        QProcess kdig;
        kdig.start(QStringLiteral("kdig"),
                   {QLatin1Char('@') + QString::fromLatin1(lab::kKnot), name, type, QStringLiteral("+short")});
        QVERIFY(kdig.waitForFinished(10000));
        QStringList expected =
            QString::fromUtf8(kdig.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : expected)
            line = line.trimmed(); // kdig ends some presentations with a blank
        shown.sort();
        expected.sort();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shown, expected);
    }

    // What a DNS server says besides records: truncation (then TCP), the
    // response codes in words, a signed name's signature, an IPv6 server,
    // and addresses of both families asked by their reverse names.
    void lookupResponses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        const QString knot = QString::fromLatin1(lab::kKnot);
        const auto ask = [](const char *name, const char *type, const QString &server) {
            return QStringList{QString::fromLatin1(name), QStringLiteral("--type"), QString::fromLatin1(type),
                               QStringLiteral("--server"), server};
        };
        QTest::newRow("truncated") << ask("big.knot.test", "TXT", knot) << 0
                                   << "over TCP (the UDP answer was truncated): NOERROR";
        QTest::newRow("no such name") << ask("nothere.knot.test", "A", knot) << 1 << "NXDOMAIN: no such name";
        QTest::newRow("not its zone") << ask("other.test", "A", knot) << 1
                                      << "REFUSED: the server refuses to answer this";
        QTest::newRow("server failure") << ask("www.knot.test", "A", QString::fromLatin1(lab::kDnsServfail)) << 1
                                        << "SERVFAIL: the server failed to answer";
        QTest::newRow("signed") << ask("www.knot.test", "A", knot) << 0 << "RRSIG  A 13 3 3600";
        QTest::newRow("flags") << ask("www.knot.test", "A", knot) << 0 << "Flags: authoritative";
        QTest::newRow("IPv6 server, port") << ask("knot.test", "CAA", QStringLiteral("[2001:2:0:3::2]:53")) << 0
                                           << "Answer from 2001:2:0:3::2 port 53";
        QTest::newRow("reverse IPv4") << QStringList{QString::fromLatin1(lab::kServer), QStringLiteral("--type=PTR")}
                                      << 0 << "2.3.18.198.in-addr.arpa.  0  PTR  srv.lab.test.";
        QTest::newRow("reverse IPv6 with the type A")
            << QStringList{QString::fromLatin1(lab::kServerV6), QStringLiteral("--type=A")} << 0
            << "PTR  dual.lab.test.";
        QTest::newRow("none of that type")
            << QStringList{QString::fromLatin1(lab::kServerName), QStringLiteral("--type=MX")} << 1 << "No MX records";
        const QString forging = QString::fromLatin1(lab::kDnsForging);
        QTest::newRow("TCP after truncation")
            << ask("tc-good.test", "A", forging) << 0 << "tc-good.test.  60  A  198.18.3.2";
        const QString tcpFailed = forging
            + QStringLiteral(" port 53 truncated its UDP answer, and asking over TCP "
                             "failed: ");
        QTest::newRow("TCP closed") << ask("tc-closed.test", "A", forging) << 1
                                    << tcpFailed + "the server closed the connection before the whole answer";
        QTest::newRow("TCP silent") << ask("tc-silent.test", "A", forging) << 1
                                    << tcpFailed + "no whole answer within 1 s";
        QTest::newRow("TCP trickling") << ask("tc-trickle.test", "A", forging) << 1
                                       << tcpFailed + "no whole answer within 1 s";
        QTest::newRow("TCP garbage") << ask("tc-garbage.test", "A", forging) << 1
                                     << tcpFailed + "the server's answer is not an answer to the query";
    }
    void lookupResponses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        const Report result = report(QStringList{QStringLiteral("lookup")} + arguments);
        QTEST(result.exitCode, "exitCode");
        QVERIFY2(result.out.contains(shown), qPrintable(result.out));
    }

    // Autodetect with referrals asks the root server first and follows its
    // referral to the registry, and on to the registrar.
    void whoisAutodetectAsksTheRoot()
    {
        QTemporaryDir home;
        storeOptions(home,
                     {{QStringLiteral("Autodetect"), 1},
                      {QStringLiteral("Follow Referrals"), 1},
                      {QStringLiteral("Whois Root Server"), QString::fromLatin1(lab::kWhoisRoot)}});
        const Report result = report({QStringLiteral("whois"), QStringLiteral("example.test")}, home.path());
        QCOMPARE(result.exitCode, 0);
        const QString root = QString::fromLatin1(lab::kWhoisRoot), registry = QString::fromLatin1(lab::kWhoisRegistry);
        for (const QString &line : {QStringLiteral("% The lab root"),
                                    QStringLiteral("Following the referral from %1 to %2...").arg(root, registry),
                                    QStringLiteral("Following the referral from %1 to %2...")
                                        .arg(registry, QString::fromLatin1(lab::kWhoisRegistrar)),
                                    QStringLiteral("Registrant: The Lab")})
            QVERIFY2(result.out.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + result.out));
    }

    // Answers with another ID, without the answer bit, to another question,
    // or from another port or address are not the server's: the real one,
    // later, is shown, and the others are counted.
    void forgedDnsAnswersIgnored()
    {
        const Report result =
            report({QStringLiteral("lookup"), QStringLiteral("www.forge.test"), QStringLiteral("--type=A"),
                    QStringLiteral("--server"), QString::fromLatin1(lab::kDnsForging)});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains(QStringLiteral("Answer from 198.18.3.11 port 53")), qPrintable(result.out));
        QVERIFY2(result.out.contains(QStringLiteral("www.forge.test.  60  A  198.18.3.2")), qPrintable(result.out));
        QVERIFY2(!result.out.contains(QStringLiteral("198.18.66.")), qPrintable(result.out));
        QVERIFY2(result.out.contains(QStringLiteral("Ignored 3 datagram(s)")), qPrintable(result.out));
    }

    // A negative answer names the zone's SOA and how long it may be kept,
    // as kdig shows them.
    void negativeAnswerShowsAuthority_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("NXDOMAIN") << "nothere.knot.test"
                                  << "A";
        QTest::newRow("NODATA") << "www.knot.test"
                                << "MX";
    }
    void negativeAnswerShowsAuthority()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        const QString knot = QString::fromLatin1(lab::kKnot);
        const Report result =
            report({QStringLiteral("lookup"), name, QStringLiteral("--type"), type, QStringLiteral("--server"), knot});
        QProcess kdig;
        kdig.start(QStringLiteral("kdig"),
                   {QLatin1Char('@') + knot, name, type, QStringLiteral("+noall"), QStringLiteral("+authority"),
                    QStringLiteral("+nodnssec")});
        QVERIFY(kdig.waitForFinished(10000));
        const QStringList soa = QString::fromUtf8(kdig.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        QVERIFY2(soa.size() == 11 && soa[3] == QLatin1String("SOA"), qPrintable(soa.join(QLatin1Char(' '))));
        const QString expected = QStringLiteral("Authority: %1  %2  SOA  %3").arg(soa[0], soa[1], soa.mid(4).join(' '));
        QVERIFY2(result.out.contains(expected), qPrintable(result.out + QStringLiteral("\nwanted: ") + expected));
        const QString negative = QString::number(std::min(soa[1].toUInt(), soa[10].toUInt()));
        QVERIFY2(result.out.contains(QStringLiteral("Negative TTL: %1 s").arg(negative)), qPrintable(result.out));
    }

    // RDAP instead of whois: readable lines then the raw JSON; a missing
    // object, a body past the size limit and a redirect to another scheme
    // are said, and the run did not answer.
    void whoisOverRdap_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("domain") << "example.test" << 0
                                << QStringList{"Handle: EX-1",
                                               "Status: active, client transfer prohibited",
                                               "Event: registration 2020-01-02T03:04:05Z",
                                               "Entity: REG-7 (registrar): The Lab Registrar",
                                               "Remark: Terms: For the lab only.",
                                               "RDAP JSON from http://198.18.3.2:8080/domain/example.test:",
                                               "    \"ldhName\": \"example.test\","};
        QTest::newRow("address") << lab::kServer << 0
                                 << QStringList{"Asking RDAP: http://198.18.3.2:8080/ip/198.18.3.2",
                                                "Addresses: 198.18.0.0 - 198.19.255.255"};
        QTest::newRow("redirect within the scheme") << "hop.test" << 0 << QStringList{"Handle: EX-1"};
        QTest::newRow("not found") << "missing.test" << 1 << QStringList{"RDAP: not found (HTTP 404)"};
        QTest::newRow("50 MiB") << "huge.test" << 1 << QStringList{"RDAP: the answer was cut off after 8388608 bytes"};
        QTest::newRow("redirect to port 25")
            << "port25.test" << 1
            << QStringList{"RDAP: a redirect to port 25 was not followed (http://198.18.3.2:25/domain/example.test)"};
        QTest::newRow("shorter than said") << "short.test" << 1 << QStringList{"RDAP: the answer is incomplete: "};

        QTest::newRow("redirect to ftp") << "moved.test" << 1
                                         << QStringList{"RDAP: a redirect to another scheme (ftp) was not followed"};
        // A direction override in a redirect's URL is shown as a picture, never applied.
        QTest::newRow("redirect with U+202E")
            << "turned.test" << 1
            << QStringList{"RDAP: not found (HTTP 404) (http://198.18.3.2:8080/domain/exa<U+202E>mple"};
    }
    void whoisOverRdap()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        const Report result =
            report({QStringLiteral("whois"), query, QStringLiteral("--rdap"), QString::fromLatin1(lab::kRdapBase)});
        QTEST(result.exitCode, "exitCode");
        QVERIFY(!result.out.contains(QChar(0x202E)));
        const QStringList lines = result.out.split(QLatin1Char('\n'));
        for (const QString &line : shown)
            QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString &out) { return out.startsWith(line); }),
                     qPrintable(line + QStringLiteral(" not in:\n") + result.out));
    }

    // An answer of 200,000 remarks prints its start and says how much more
    // there was, readable lines and JSON alike.
    void rdapHugeAnswerPrintsItsStart()
    {
        const Report result = report({QStringLiteral("whois"), QStringLiteral("wide.test"), QStringLiteral("--rdap"),
                                      QString::fromLatin1(lab::kRdapBase)});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.count(QLatin1Char('\n')) < 25000, qPrintable(QString::number(result.out.size())));
        QCOMPARE(result.out.count(QStringLiteral(" more lines not shown)")), 2);
        QVERIFY(result.out.contains(QStringLiteral("\nRemark: r\n")));
    }

    // Time over NTP: chronyd in the lab shares this machine's clock, so its
    // offset is near zero; the tests' own peers say what is wrong in words.
    void timeOverNtp_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("chronyd") << lab::kServer << 0 << "Stratum: 3";
        QTest::newRow("chronyd over IPv6") << lab::kServerV6 << 0 << "Stratum: 3";
        QTest::newRow("past 2036") << lab::kNtp2040 << 0 << "2040";
        QTest::newRow("unsynchronized") << lab::kNtpUnsynchronized << 1
                                        << "The server's clock is not synchronized (stratum 16, leap indicator 3)";
        QTest::newRow("kiss-o'-death") << lab::kNtpKiss << 1
                                       << "Kiss-o'-Death from the server: RATE (rate exceeded: ask less often)";
        QTest::newRow("no NTP there") << lab::kRouter1 << 1 << "No NTP server answers there: the port is closed";
        const QString bogus =
            QStringLiteral("The server's answers hold no valid time (a zero timestamp or a negative delay)");
        QTest::newRow("zero timestamps") << lab::kNtpZero << 1 << bogus;
        QTest::newRow("negative delay") << lab::kNtpLate << 1 << bogus;
    }
    void timeOverNtp()
    {
        QFETCH(QString, server);
        QFETCH(QString, shown);
        const Report result =
            report({QStringLiteral("time"), server, QStringLiteral("--protocol"), QStringLiteral("ntp")});
        QTEST(result.exitCode, "exitCode");
        QVERIFY2(result.out.contains(shown), qPrintable(result.out));
        if (result.exitCode != 0)
            return;
        // The four timestamps' arithmetic, from the lines themselves.
        const QRegularExpression offset(QStringLiteral("Offset: ([-+0-9.]+) (ms|s)"));
        const QRegularExpressionMatch found = offset.match(result.out);
        QVERIFY2(found.hasMatch(), qPrintable(result.out));
        const double seconds = found.captured(1).toDouble() / (found.captured(2) == QLatin1String("ms") ? 1000 : 1);
        const double expected = server == QLatin1String(lab::kNtp2040) ? 420000000 : 0;
        QVERIFY2(std::abs(seconds - expected) < 0.005, qPrintable(result.out));
        QVERIFY(result.out.contains(QLatin1String("Samples: 4 of 4 answered")));
    }

    // Bad input: status 2, one line on standard error, nothing on standard output.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown tool") << QStringList{QStringLiteral("pong"), QStringLiteral("x")};
        QTest::newRow("no target") << QStringList{QStringLiteral("ping")};
        QTest::newRow("two targets") << QStringList{QStringLiteral("ping"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("leading blank") << QStringList{QStringLiteral("ping"), QStringLiteral(" srv")};
        QTest::newRow("unknown format") << QStringList{QStringLiteral("ping"), QStringLiteral("srv"),
                                                       QStringLiteral("--format=xml")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("ping"), QStringLiteral("srv"),
                                                       QStringLiteral("--colour")};
        QTest::newRow("no cycles") << QStringList{QStringLiteral("ping"), QStringLiteral("srv"),
                                                  QStringLiteral("--cycles=0")};
        QTest::newRow("cycles elsewhere")
            << QStringList{QStringLiteral("lookup"), QStringLiteral("srv"), QStringLiteral("--cycles=2")};
        QTest::newRow("interval without rounds")
            << QStringList{QStringLiteral("trace"), QStringLiteral("srv"), QStringLiteral("--interval=1")};
        QTest::newRow("interval too short")
            << QStringList{QStringLiteral("trace"), QStringLiteral("srv"), QStringLiteral("--cycles=2"),
                           QStringLiteral("--interval=0.05")};
        QTest::newRow("ping interval too short")
            << QStringList{QStringLiteral("ping"), QStringLiteral("srv"), QStringLiteral("--cycles=2"),
                           QStringLiteral("--interval=0.1")};
        for (const char *number : {"nan", "inf", "-1"}) {
            QTest::addRow("ping interval %s", number) << QStringList{
                QStringLiteral("ping"), QStringLiteral("srv"), QStringLiteral("--interval=") + QLatin1String(number)};
            QTest::addRow("trace interval %s", number)
                << QStringList{QStringLiteral("trace"), QStringLiteral("srv"), QStringLiteral("--cycles=2"),
                               QStringLiteral("--interval=") + QLatin1String(number)};
        }
        QTest::newRow("udp without rounds")
            << QStringList{QStringLiteral("trace"), QStringLiteral("srv"), QStringLiteral("--udp")};
        QTest::newRow("type elsewhere") << QStringList{QStringLiteral("ping"), QStringLiteral("srv"),
                                                       QStringLiteral("--type=MX")};
        QTest::newRow("unknown type") << QStringList{QStringLiteral("lookup"), QStringLiteral("srv"),
                                                     QStringLiteral("--type=HINFO")};
        QTest::newRow("bad server") << QStringList{QStringLiteral("lookup"), QStringLiteral("srv"),
                                                   QStringLiteral("--server=[2001:2::1")};
        QTest::newRow("rdap elsewhere") << QStringList{QStringLiteral("lookup"), QStringLiteral("srv"),
                                                       QStringLiteral("--rdap=http://198.18.3.2:8080/")};
        QTest::newRow("rdap over ftp") << QStringList{QStringLiteral("whois"), QStringLiteral("example.test"),
                                                      QStringLiteral("--rdap=ftp://198.18.3.2/")};
        QTest::newRow("protocol elsewhere")
            << QStringList{QStringLiteral("ping"), QStringLiteral("srv"), QStringLiteral("--protocol=ntp")};
        QTest::newRow("unknown protocol")
            << QStringList{QStringLiteral("time"), QStringLiteral("srv"), QStringLiteral("--protocol=sntp")};
        QTest::newRow("both families") << QStringList{QStringLiteral("ping"), QStringLiteral("srv"),
                                                      QStringLiteral("-4"), QStringLiteral("-6")};
        // The Scanner never probes an address that was not typed.
        QTest::newRow("scanner zone") << QStringList{QStringLiteral("scanner"), QStringLiteral("fe80::1%c0")};
        QTest::newRow("scanner IPv6 /64") << QStringList{QStringLiteral("scanner"), QStringLiteral("2001:2:0:4::/64")};
        QTest::newRow("scanner 65537 IPv6 addresses")
            << QStringList{QStringLiteral("scanner"), QStringLiteral("2001:2:0:4::-2001:2:0:4::1:0")};
        QTest::newRow("scanner two families")
            << QStringList{QStringLiteral("scanner"), QStringLiteral("2001:2:0:4::1-198.18.4.1")};
        QTest::newRow("discover with a target")
            << QStringList{QStringLiteral("scanner"), QStringLiteral("198.18.4.1"), QStringLiteral("--discover=br0")};
        QTest::newRow("discover elsewhere") << QStringList{QStringLiteral("ping"), QStringLiteral("--discover=br0")};
        QTest::newRow("scanner name") << QStringList{QStringLiteral("scanner"), QStringLiteral("srv.lab.test")};
        QTest::newRow("scanner byte") << QStringList{QStringLiteral("scanner"), QStringLiteral("198.18.3.300")};
        QTest::newRow("scanner two /24s")
            << QStringList{QStringLiteral("scanner"), QStringLiteral("198.18.3.1-198.18.4.1")};
        QTest::newRow("-4 with an IPv6 address")
            << QStringList{QStringLiteral("ping"), QStringLiteral("-4"), QString::fromLatin1(lab::kServerV6)};
        QTest::newRow("-6 with an IPv4 address")
            << QStringList{QStringLiteral("trace"), QStringLiteral("-6"), QString::fromLatin1(lab::kServer)};
        QTest::newRow("localinfo with a target") << QStringList{QStringLiteral("localinfo"), QStringLiteral("extra")};
        QTest::newRow("status neither on nor off")
            << QStringList{QStringLiteral("scanner"), QStringLiteral("198.18.3.2"), QStringLiteral("--status=yes")};
        QTest::newRow("status elsewhere")
            << QStringList{QStringLiteral("ping"), QStringLiteral("198.18.3.2"), QStringLiteral("--status=on")};
        QTest::newRow("scanner /16") << QStringList{QStringLiteral("scanner"), QStringLiteral("198.18.0.0/16")};
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        const Report result = report(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
        QVERIFY(result.err.startsWith(QLatin1String("orvane: ")));
    }

    // A report that cannot be written is said, and is no success.
    void writeFailure()
    {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        startReport(process, {QStringLiteral("localinfo")});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 3);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(said.startsWith(QLatin1String("orvane: the report could not be written: ")), qPrintable(said));
    }

    void help()
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane"), {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (const char *tool :
             {"ping", "trace", "lookup", "finger", "whois", "daytime", "time", "scanner", "services", "localinfo"})
            QVERIFY2(text.contains(QLatin1String(tool)), tool);
    }

    // Ctrl+C ends a long run at once and still prints what it gathered.
    void interrupted()
    {
        QProcess process;
        startReport(process,
                    {QStringLiteral("ping"), QString::fromLatin1(lab::kSilentServer), QStringLiteral("--cycles=100")});
        QVERIFY(process.waitForStarted());
        QTest::qWait(2500);
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130); // cut short by Ctrl+C, as command-line tools say
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.count(QLatin1String("Request timed out")) >= 2, qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("lost")) && !out.contains(QLatin1String("Sent 100")), qPrintable(out));
    }

    // A whois server that closes at once fails the run; Ctrl+C into an
    // answer that trickles and never ends stops it at once, what came printed.
    void interruptedWhoisStopsAtOnce()
    {
        QTemporaryDir home;
        // A server that closes at once has not answered.
        storeOptions(home,
                     {{QStringLiteral("Autodetect"), 0},
                      {QStringLiteral("Server"), QString::fromLatin1(lab::kServerName)},
                      {QStringLiteral("Port"), int(lab::WhoisEmptyPort)}});
        QCOMPARE(report({QStringLiteral("whois"), QStringLiteral("example.test")}, home.path()).exitCode, 1);
        storeOptions(home, {{QStringLiteral("Port"), int(lab::WhoisTricklePort)}});

        QProcess process;
        startReport(process, {QStringLiteral("whois"), QStringLiteral("example.test")}, home.path());
        QVERIFY(process.waitForStarted());
        QTest::qWait(1000); // some bytes' worth
        QElapsedTimer timer;
        timer.start();
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(5000));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(process.exitCode(), 130);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.contains(QLatin1String("Connection established.")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("Stopped; the answer may be incomplete.")), qPrintable(out));
    }

    // SIGTERM too: the whole document of what was gathered, summary included.
    void terminatedJsonIsWhole()
    {
        QProcess process;
        startReport(process,
                    {QStringLiteral("ping"), QString::fromLatin1(lab::kServer), QStringLiteral("--cycles=100"),
                     QStringLiteral("--interval=0.2"), QStringLiteral("--format=json")});
        QVERIFY(process.waitForStarted());
        QTest::qWait(1000); // a few echoes' worth; nothing is printed before the end
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 143);
        const QJsonArray lines = linesOf(QString::fromUtf8(process.readAllStandardOutput()));
        QVERIFY(countKind(lines, QStringLiteral("reply")) >= 2);
        QVERIFY(lines.last()[QStringLiteral("text")].toString().startsWith(QLatin1String("Sent ")));
    }
};

QTEST_GUILESS_MAIN(LabReportTest)
#include "lab_report_test.moc"

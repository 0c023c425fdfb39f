// The tools' logic, driven through a recording view: error texts, the failure
// report, address parsing and the Ping worker on loopback and a silent route.

#include "pingtool.h"
#include "privatenet.h"
#include "recordedrun.h"
#include "resolver.h"
#include "failurereport.h"
#include "socketerrors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>

namespace {

const char *const kAliveTree = "0 127.0.0.1\n"
                               "  2 Reply from 127.0.0.1: Host is alive (# ms)\n"
                               "    4 Packet size: 32 bytes\n"
                               "    4 RTT: # ms\n"
                               "    4 TTL: 64\n";

} // namespace

class PingTest : public QObject {
    Q_OBJECT

private slots:
    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no error") << 10000 << "[0] No Error";
        QTest::newRow("first") << 10004 << "WSAEINTR: Interrupted system call";
        QTest::newRow("refused") << 10061 << "WSAECONNREFUSED: Connection refused";
        QTest::newRow("host not found") << 11001 << "WSAHOST_NOT_FOUND: Host not found";
        QTest::newRow("last") << 11004 << "WSANO_DATA: Valid name, no data record of requested type";
        QTest::newRow("gap in the table") << 10001 << "Error loading string";
        QTest::newRow("unknown") << 42 << "Error loading string";
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(socketErrorText(code), text);
    }

    void splitErrorText()
    {
        QString code, description;
        SplitErrorText(QStringLiteral("WSAHOST_NOT_FOUND: Host not found"), code, description);
        QCOMPARE(code, QStringLiteral("WSAHOST_NOT_FOUND"));
        QCOMPARE(description, QStringLiteral("Host not found"));
        // Only the first colon splits.
        SplitErrorText(QStringLiteral("WSANO_RECOVERY: Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"), code,
                       description);
        QCOMPARE(code, QStringLiteral("WSANO_RECOVERY"));
        QCOMPARE(description, QStringLiteral("Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"));
    }

    void systemErrorsMapToSocketCodes_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("code");
        QTest::newRow("refused") << ECONNREFUSED << 10061;
        QTest::newRow("timed out") << ETIMEDOUT << 10060;
        QTest::newRow("unreachable") << EHOSTUNREACH << 10065;
        QTest::newRow("net unreachable") << ENETUNREACH << 10051;
        QTest::newRow("reset") << ECONNRESET << 10054;
        QTest::newRow("permission") << EACCES << 10013;
        QTest::newRow("resolver: not found") << -HOST_NOT_FOUND << 11001;
        QTest::newRow("resolver: try again") << -TRY_AGAIN << 11002;
        QTest::newRow("resolver: no recovery") << -NO_RECOVERY << 11003;
        QTest::newRow("resolver: no data") << -NO_DATA << 11004;
    }
    void systemErrorsMapToSocketCodes()
    {
        QFETCH(int, error);
        QFETCH(int, code);
        QCOMPARE(error < 0 ? socketErrorFromResolver(-error) : socketErrorFromErrno(error), code);
    }

    void failureReport_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tree");
        QTest::newRow("named error") << 11001
                                     << "3 Host lookup failed\n"
                                        "  4 Error: 11001\n"
                                        "  4 Code: WSAHOST_NOT_FOUND\n"
                                        "  4 Description: Host not found\n";
        QTest::newRow("no error") << 10000 << "3 Host lookup failed\n  4 [0] No Error\n";
        QTest::newRow("no entry") << 12 << "3 Host lookup failed\n  4 Error loading string\n";
    }
    void failureReport()
    {
        QFETCH(int, code);
        QFETCH(QString, tree);
        RecordedRun run;
        ToolContext ctx = run.context();
        insertFailureReport(ctx, 0, QStringLiteral("Host lookup failed"), code);
        QCOMPARE(run.view.dump(), tree);
    }

    void dottedAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address"); // empty: not an address
        QTest::newRow("dotted") << "127.0.0.1"
                                << "127.0.0.1";
        QTest::newRow("three numbers") << "10.1.2"
                                       << "10.1.0.2";
        QTest::newRow("two numbers") << "127.1"
                                     << "127.0.0.1";
        QTest::newRow("all ones is the failure value") << "255.255.255.255"
                                                       << "";
        QTest::newRow("name") << "localhost"
                              << "";
        QTest::newRow("out of range") << "1.2.3.256"
                                      << "";
    }
    void dottedAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        const std::optional<IpAddress> parsed = parseDottedAddress(text);
        QCOMPARE(parsed.has_value(), !address.isEmpty());
        if (parsed)
            QCOMPARE(parsed->toString(), address);
    }

    // A reply's round trip on its own line as the Scanner shows it, and its
    // RTT line with three decimals below a millisecond, whole ones above.
    void roundTripTexts_data()
    {
        QTest::addColumn<uint>("microseconds");
        QTest::addColumn<QString>("rttLine");
        QTest::addColumn<QString>("onReply");
        QTest::newRow("48 µs") << 48u << "0.048"
                               << "0.048";
        QTest::newRow("just under 1 ms") << 999u << "0.999"
                                         << "0.999";
        QTest::newRow("1 ms") << 1000u << "1"
                              << "1.00";
        QTest::newRow("5.4 ms") << 5400u << "5"
                                << "5.40";
        QTest::newRow("123.4 ms") << 123400u << "123"
                                  << "123";
    }
    void roundTripTexts()
    {
        QFETCH(uint, microseconds);
        QTEST(roundTripText(microseconds), "rttLine");
        QTEST(millisecondsText(microseconds / 1000.0), "onReply");
    }

    // Over loopback every round trip is well under a millisecond: shown, not "0 ms".
    void replyLinesCarryTheRoundTrip()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 1;
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        static const QRegularExpression reply(
            QStringLiteral("^Reply from 127\\.0\\.0\\.1: Host is alive \\(0\\.\\d{3} ms\\)$"));
        static const QRegularExpression rtt(QStringLiteral("^RTT: 0\\.\\d{3} ms$"));
        QVERIFY2(reply.match(ping.view.lines.at(1).text).hasMatch(), qPrintable(ping.view.lines.at(1).text));
        QVERIFY2(rtt.match(ping.view.lines.at(3).text).hasMatch(), qPrintable(ping.view.lines.at(3).text));
    }

    void pingsDottedAddress()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 2;
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        const QString reply = QString::fromLatin1(kAliveTree).section(QLatin1Char('\n'), 1, 4) + QLatin1Char('\n');
        QCOMPARE(withoutRoundTrips(ping.view.dump()),
                 QString::fromLatin1(kAliveTree) + reply
                     + QStringLiteral("  4 Sent 2, received 2, lost 0 (0%); RTT min/avg/max/mdev # ms\n"));
        QCOMPARE(ping.view.lines.first().text, QStringLiteral("127.0.0.1"));
        QVERIFY(ping.view.lines.first().expanded);
        QCOMPARE(ping.view.history, QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(ping.view.events, (QList<RunEvent>{RunEvent::Started, RunEvent::Stoppable, RunEvent::Ended}));
        QCOMPARE(ping.state.running.load(), 0);
    }

    void resolvesNameFirst()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 1;
        QStringList topTexts;
        ping.view.onInsert = [&](const RecordingView::Line &line) {
            if (line.parent == 1 && topTexts.isEmpty())
                topTexts << ping.view.lines.first().text;
        };
        ping.run(runPingTool, QString::fromLatin1(kLoopbackName));
        QCOMPARE(topTexts, QStringList{QStringLiteral("Pinging loopback.orvane.test...")});
        QCOMPARE(ping.view.lines.first().text, QString::fromLatin1(kLoopbackName));
        QCOMPARE(withoutRoundTrips(ping.view.childTexts(1).first()),
                 QStringLiteral("Reply from 127.0.0.1: Host is alive (# ms)"));
        QCOMPARE(ping.view.history, QStringList{QString::fromLatin1(kLoopbackName)});
    }

    // Names that cannot resolve, however odd, end in the failure report and
    // leave the history alone.
    void unresolvableNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("unknown") << "nosuchhost.orvane.test";
        QTest::newRow("format characters") << "%s%n%d.orvane.test";
        QTest::newRow("shell characters") << "a;touch /tmp/orvane-pwned;$(id)`id`";
        QTest::newRow("non-ASCII") << QStringLiteral("h\u00f6st-\u540d\u524d.test");
        QTest::newRow("127 characters") << QString(127, QLatin1Char('a'));
    }
    void unresolvableNames()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(QString, host);
        RecordedRun ping;
        ping.run(runPingTool, host);
        QCOMPARE(ping.view.lines.first().text, host);
        QCOMPARE(ping.view.childTexts(1), QStringList{QStringLiteral("Host lookup failed")});
        QVERIFY(ping.view.childTexts(2).first().startsWith(QLatin1String("Error: 1100")));
        QVERIFY(ping.view.history.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/orvane-pwned")));
        QCOMPARE(ping.state.running.load(), 0);
    }

    void silentHostTimesOut()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 2;
        ping.options.pingTrace.pingTimeout = 1;
        QElapsedTimer timer;
        timer.start();
        ping.run(runPingTool, QString::fromLatin1(kSilentAddress));
        QVERIFY(timer.elapsed() >= 2000);
        QCOMPARE(ping.view.childTexts(1),
                 (QStringList{"Request timed out", "Request timed out",
                              "Sent 2, received 0, lost 2 (100%); RTT min/avg/max/mdev -/-/-/- ms"}));
        QCOMPARE(ping.view.lines[1].image, int(ImageFailure));
        QCOMPARE(ping.view.history, QStringList{QString::fromLatin1(kSilentAddress)});
    }

    // A request that cannot leave is reported as such, at once, not as a timeout.
    void unsendableRequestShowsWhy()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 2;
        ping.options.pingTrace.pingTimeout = 5;
        QElapsedTimer timer;
        timer.start();
        ping.run(runPingTool, QString::fromLatin1(kUnroutedAddress));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(ping.view.childTexts(1),
                 (QStringList{"Error occured during send", "Error occured during send",
                              "Sent 2, received 0, lost 2 (100%); RTT min/avg/max/mdev -/-/-/- ms"}));
        QCOMPARE(ping.view.childTexts(2),
                 (QStringList{"Error: 10065", "Code: WSAEHOSTUNREACH", "Description: No Route to Host"}));
    }

    // Stop ends the run after the echo under way; options read per echo.
    void stopAndLiveOptions()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 50;
        ping.view.onInsert = [&](const RecordingView::Line &line) {
            if (line.text.startsWith(QLatin1String("Reply")) && ping.view.childTexts(1).size() == 2)
                ping.state.keepGoing = 0;
        };
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(ping.view.childTexts(1).size(), 3); // two replies, and the summary of two
        QVERIFY(ping.view.childTexts(1).last().startsWith(QLatin1String("Sent 2, received 2, lost 0 (0%); RTT")));
        QCOMPARE(ping.state.keepGoing.load(), 1);

        RecordedRun shrinking;
        shrinking.options.pingTrace.packetsToSend = 50;
        shrinking.view.onInsert = [&](const RecordingView::Line &) { shrinking.options.pingTrace.packetsToSend = 3; };
        shrinking.run(runPingTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(shrinking.view.childTexts(1).size(), 4); // three replies and the summary
    }

    // The summary's figures, from the round trips in microseconds.
    void summaryFigures_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<QList<uint>>("roundTrips");
        QTest::addColumn<QString>("line");
        QTest::newRow("all answered")
            << 3 << QList<uint>{1000, 2000, 3000}
            << "Sent 3, received 3, lost 0 (0%); RTT min/avg/max/mdev 1.00/2.00/3.00/0.816 ms";
        QTest::newRow("one lost")
            << 2 << QList<uint>{150}
            << "Sent 2, received 1, lost 1 (50%); RTT min/avg/max/mdev 0.150/0.150/0.150/0.000 ms";
        QTest::newRow("all lost") << 5 << QList<uint>{}
                                  << "Sent 5, received 0, lost 5 (100%); RTT min/avg/max/mdev -/-/-/- ms";
        QTest::newRow("a third lost")
            << 3 << QList<uint>{40, 60}
            << "Sent 3, received 2, lost 1 (33%); RTT min/avg/max/mdev 0.040/0.050/0.060/0.010 ms";
    }
    void millisecondsAsUsersReadThem_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("below 1 ms") << 0.0421 << "0.042";
        QTest::newRow("nothing") << 0.0 << "0.000";
        QTest::newRow("below 10 ms") << 3.14159 << "3.14";
        QTest::newRow("below 100 ms") << 42.26 << "42.3";
        QTest::newRow("100 ms and over") << 250.6 << "251";
    }
    void millisecondsAsUsersReadThem()
    {
        QFETCH(double, ms);
        QTEST(millisecondsText(ms), "text");
    }

    void summaryFigures()
    {
        QFETCH(int, sent);
        QFETCH(QList<uint>, roundTrips);
        QFETCH(QString, line);
        RunStatistics echoes;
        for (const uint roundTrip : roundTrips)
            echoes.addAnswer(roundTrip);
        for (int lost = sent - int(roundTrips.size()); lost > 0; --lost)
            echoes.addLoss();
        QCOMPARE(pingSummary(echoes), line);
    }

    // Loss over the last minutes of a long run: each echo as "SECOND+" when
    // answered, "SECOND-" when lost.
    void lossOverTheLastMinutes_data()
    {
        QTest::addColumn<QStringList>("echoes");
        QTest::addColumn<QString>("ending"); // after the RTT figures
        QTest::newRow("under a minute") << QStringList{"0+", "30-", "59+"} << " ms";
        QTest::newRow("a minute, its first second left out")
            << QStringList{"0-", "1+", "30-", "60+", "60+"} << " ms; loss over the last 1 min 25.0%";
        QTest::newRow("ten minutes, loss only early") << QStringList{"0-", "0-", "100+", "560+", "599+", "600+"}
                                                      << " ms; loss over the last 1 min 0.0%, 10 min 0.0%";
        QTest::newRow("over an hour") << QStringList{"0-", "3000-", "3599+", "3600+", "4000-", "4100+"}
                                      << " ms; loss over the last 1 min 0.0%, 10 min 25.0%, 60 min 40.0%";
    }
    void lossOverTheLastMinutes()
    {
        QFETCH(QStringList, echoes);
        RunStatistics all;
        RecentLoss recent;
        for (const QString &echo : echoes) {
            const bool answered = echo.endsWith(QLatin1Char('+'));
            answered ? all.addAnswer(1000) : all.addLoss();
            recent.add(echo.chopped(1).toLongLong(), answered);
        }
        const QString line = pingSummary(all, recent);
        QTEST(line.mid(line.indexOf(QLatin1String(" ms"))), "ending");
    }

    // A long run's summary, its minutes passing at once: loopback answers all.
    void longRunSumsUpTheLastMinutes()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 8;
        auto now = std::chrono::steady_clock::now();
        ping.clock = [&] { return now += std::chrono::seconds(100); }; // each echo 100 s after the last
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        QVERIFY2(
            ping.view.childTexts(1).last().endsWith(QLatin1String(" ms; loss over the last 1 min 0.0%, 10 min 0.0%")),
            qPrintable(ping.view.childTexts(1).last()));
    }

    void largestPacketSize()
    {
        REQUIRE_PRIVATE_NETWORK();
        RecordedRun ping;
        ping.options.pingTrace.packetsToSend = 1;
        ping.options.pingTrace.packetSize = 512;
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(ping.view.childTexts(2).first(), QStringLiteral("Packet size: 512 bytes"));
    }

    void serviceUnavailable()
    {
        RecordedRun ping;
        ping.icmp.createFile = [] { return INVALID_HANDLE_VALUE; };
        ping.run(runPingTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(ping.view.dump(), QStringLiteral("0 workstation\n  3 Unable to open Ping service\n"));
        QVERIFY(ping.view.lines.first().expanded);
        QVERIFY(ping.view.ended());
        QCOMPARE(ping.state.running.load(), 0);
    }
};

ORVANE_NETWORK_TEST_MAIN(PingTest)
#include "ping_test.moc"

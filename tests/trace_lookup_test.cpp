// Trace and Lookup on loopback and a silent route, through a recording page.

#include "lookuptool.h"
#include "privatenet.h"
#include "recordedrun.h"
#include "tracetool.h"
#include "udpprobes.h"

#include <QApplication>

#include <sys/socket.h>

#include <thread>

namespace {

// A Lookup on a recording page; deliveries wait until the test runs them.
struct LookupRun : RecordedRun {
    std::shared_ptr<RecordingView> page = std::make_shared<RecordingView>();
    ToolContext lookupContext() { return {state, options, icmp, QString(), *page}; }
    LookupTool tool{lookupContext(), page, [page = page](std::function<void()> work) { page->deliverLater(work); }};

    bool lookUp(const QString &host)
    {
        state.target = host;
        tool.start();
        if (!QTest::qWaitFor([&] { return !page->delivered.isEmpty(); }, 10000))
            return false;
        page->runDelivered();
        return true;
    }
};

// Echoes through the real library, counted, with the TTL of each remembered
// and a short timeout so that silent hops pass quickly.
std::atomic<int> echoesSent{0};
QList<int> ttlsSent;
uint32_t countedShortEcho(HANDLE handle, const sockaddr *to, uint32_t toSize, const void *data, uint16_t size,
                          const IP_OPTION_INFORMATION *options, void *reply, uint32_t replySize, uint32_t)
{
    static IcmpFunctions real = RecordedRun().icmp;
    ++echoesSent;
    ttlsSent.append(options ? options->Ttl : -1);
    return real.sendEchoTo(handle, to, toSize, data, size, options, reply, replySize, 200);
}

} // namespace

class TraceLookupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_PRIVATE_NETWORK(); }

    // The watch's UDP probes: an answer read long after it came (the reader
    // was busy) keeps the round trip it had when it arrived.
    void udpProbeReadLateKeepsItsRoundTrip()
    {
        for (const char *address : {"127.0.0.1", "::1"}) {
            const IpAddress destination = *IpAddress::parse(QString::fromLatin1(address));
            UdpProbes probes(destination.isV6() ? AF_INET6 : AF_INET, 24);
            QVERIFY(probes.opened());
            QVERIFY(probes.post(destination, 2000, 64));
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the busy reader
            const auto ended = probes.next(1000);
            QVERIFY(ended && ended->answered);
            QCOMPARE(ended->reply.status, uint32_t(IP_SUCCESS)); // the host's own "port unreachable"
            QVERIFY2(ended->reply.roundTripUs < 100000, qPrintable(QString::number(ended->reply.roundTripUs)));
        }
    }

    void traceOfOneHop()
    {
        RecordedRun trace;
        trace.run(runTraceTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(withoutRoundTrips(trace.view.dump()),
                 QStringLiteral("1 Trace route to 127.0.0.1\n"
                                "  0 localhost [127.0.0.1]\n"
                                "    4 Hop: #1\n"
                                "    4 RTT: # ms\n"));
        QVERIFY(trace.view.lines.first().expanded);
        QCOMPARE(trace.view.history, QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(trace.view.events, (QList<RunEvent>{RunEvent::Started, RunEvent::Stoppable, RunEvent::Ended}));
        QCOMPARE(trace.state.running.load(), 0);
    }

    void traceTriesASilentHopThreeTimes()
    {
        RecordedRun trace;
        trace.options.pingTrace.numberOfHops = 1;
        trace.icmp.sendEchoTo = countedShortEcho;
        echoesSent = 0;
        ttlsSent.clear();
        trace.run(runTraceTool, QString::fromLatin1(kSilentAddress));
        QCOMPARE(echoesSent.load(), 3);
        QCOMPARE(ttlsSent, (QList<int>{1, 1, 1}));
        QCOMPARE(trace.view.dump(),
                 QStringLiteral("1 Trace route to 198.18.99.1\n"
                                "  3 Request timed out\n"
                                "    4 Hop: #1\n"));
    }

    void traceStopsAfterTheCurrentAttempt()
    {
        RecordedRun trace;
        trace.icmp.sendEchoTo = countedShortEcho;
        echoesSent = 0;
        trace.view.onInsert = [&](const RecordingView::Line &line) {
            if (line.text == QLatin1String("Request timed out"))
                trace.state.keepGoing = 0; // Stop while hop 1 is reported
        };
        trace.run(runTraceTool, QString::fromLatin1(kSilentAddress));
        QCOMPARE(echoesSent.load(), 3);
        QCOMPARE(trace.view.dump(),
                 QStringLiteral("1 Trace route to 198.18.99.1\n"
                                "  3 Request timed out\n"
                                "    4 Hop: #1\n"));
        QCOMPARE(trace.state.keepGoing.load(), 1);
    }

    void traceWithoutIcmp()
    {
        RecordedRun trace;
        trace.icmp.createFile = [] { return INVALID_HANDLE_VALUE; };
        trace.run(runTraceTool, QStringLiteral("127.0.0.1"));
        QCOMPARE(trace.view.dump(), QStringLiteral("0 workstation\n  3 Unable to open Trace service\n"));
    }

    void lookupAnswers_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("tree");
        QTest::newRow("name with an alias") << "loopback.orvane.test"
                                            << "0 loopback.orvane.test\n"
                                               "  4 Official name: loopback.orvane.test\n"
                                               "  4 IP address: 127.0.0.1\n"
                                               "  4 Alias: loopalias\n";
        QTest::newRow("alias") << "loopalias"
                               << "0 loopalias\n"
                                  "  4 Official name: loopback.orvane.test\n"
                                  "  4 IP address: 127.0.0.1\n"
                                  "  4 Alias: loopalias\n";
        QTest::newRow("two addresses") << "orvanetest"
                                       << "0 orvanetest\n"
                                          "  4 Official name: orvanetest.localdomain\n"
                                          "  4 IP address: 127.0.1.1\n"
                                          "  4 IP address: 127.0.1.2\n"
                                          "  4 Alias: orvanetest\n"
                                          "  4 Alias: orvanetest\n";
        QTest::newRow("reverse") << "127.0.1.2"
                                 << "0 127.0.1.2\n"
                                    "  4 Official name: orvanetest.localdomain\n"
                                    "  4 IP address: 127.0.1.2\n"
                                    "  4 Alias: orvanetest\n";
    }
    void lookupAnswers()
    {
        QFETCH(QString, host);
        QFETCH(QString, tree);
        LookupRun lookup;
        QVERIFY(lookup.lookUp(host));
        QCOMPARE(lookup.page->dump(), tree);
        QVERIFY(lookup.page->lines.first().expanded);
        QCOMPARE(lookup.page->history, QStringList{host});
        QCOMPARE(lookup.page->events, (QList<RunEvent>{RunEvent::Started, RunEvent::Stoppable, RunEvent::Ended}));
        QCOMPARE(lookup.state.running.load(), 0);
    }

    void lookupFailure()
    {
        LookupRun lookup;
        QVERIFY(lookup.lookUp(QStringLiteral("nosuchhost.orvane.test")));
        const QStringList report = lookup.page->childTexts(2);
        QCOMPARE(lookup.page->childTexts(1), QStringList{QStringLiteral("Host lookup failed")});
        QCOMPARE(report.size(), 3);
        QVERIFY(report.first().startsWith(QLatin1String("Error: 1100")));
        QVERIFY(lookup.page->history.isEmpty());
        QCOMPARE(lookup.state.running.load(), 0);
    }

    // Once the answer exists, Stop is too late: the answer is shown as usual.
    void stopAfterTheAnswerChangesNothing()
    {
        LookupRun lookup;
        lookup.state.target = QStringLiteral("localhost");
        lookup.tool.start();
        QVERIFY(QTest::qWaitFor([&] { return !lookup.page->delivered.isEmpty(); }, 10000));
        lookup.tool.stop();
        QCOMPARE(lookup.state.running.load(), 1);
        lookup.page->runDelivered();
        QCOMPARE(lookup.page->childTexts(1).first(), QStringLiteral("Official name: localhost"));
        QCOMPARE(lookup.state.running.load(), 0);
    }
};

ORVANE_NETWORK_TEST_MAIN(TraceLookupTest)
#include "trace_lookup_test.moc"

// The shared echo check against the lab: who answers decides the outcome.

#include "echocheck.h"
#include "lab.h"

#include <QApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>

Q_DECLARE_METATYPE(EchoOutcome)

class LabEchoCheckTest : public QObject {
    Q_OBJECT

    IcmpFunctions icmp;

private slots:
    void initTestCase()
    {
        REQUIRE_LAB();
        const std::string path = icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString());
        QCOMPARE(loadIcmpLibrary(path, icmp), IcmpLoadResult::Loaded);
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("ttl");
        QTest::addColumn<EchoOutcome>("outcome");
        QTest::addColumn<QString>("answeredBy");
        QTest::newRow("server answers") << lab::kServer << 0 << EchoOutcome::Alive << lab::kServer;
        QTest::newRow("first router's own address") << lab::kRouter1 << 0 << EchoOutcome::Alive << lab::kRouter1;
        QTest::newRow("silent host") << lab::kSilentServer << 0 << EchoOutcome::NoAnswer << QString();
        QTest::newRow("router reports unreachable")
            << lab::kRejected << 0 << EchoOutcome::AnsweredByOther << lab::kRouter1;
        QTest::newRow("TTL expires at the first router")
            << lab::kServer << 1 << EchoOutcome::AnsweredByOther << lab::kRouter1;
    }
    void outcomes()
    {
        QFETCH(QString, destination);
        QFETCH(int, ttl);
        QFETCH(EchoOutcome, outcome);
        QFETCH(QString, answeredBy);
        EchoSession session(icmp, 32);
        QVERIFY(session.opened() && session.allocated());
        const EchoCheck check = checkEcho(session, IpAddress::fromIPv4(inet_addr(destination.toLatin1())), 300, 1, ttl);
        QCOMPARE(check.outcome, outcome);
        if (!answeredBy.isEmpty())
            QCOMPARE(check.reply.from.toIPv4(), inet_addr(answeredBy.toLatin1()));
    }

    // Every attempt waits its full timeout before the next; an answer ends the tries.
    void attemptsFollowOneAnother()
    {
        EchoSession session(icmp, 32);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(checkEcho(session, IpAddress::fromIPv4(inet_addr(lab::kSilentServer)), 200, 3).outcome,
                 EchoOutcome::NoAnswer);
        QVERIFY2(timer.elapsed() >= 600, qPrintable(QString::number(timer.elapsed())));
        timer.restart();
        QCOMPARE(checkEcho(session, IpAddress::fromIPv4(inet_addr(lab::kServer)), 200, 3).outcome, EchoOutcome::Alive);
        QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));

        // A cleared keep-going flag leaves the attempts after the first untried.
        const std::atomic<int> stop{0};
        timer.restart();
        const EchoCheck stopped =
            checkEcho(session, IpAddress::fromIPv4(inet_addr(lab::kSilentServer)), 200, 3, 0, &stop);
        QVERIFY(stopped.stopped);
        QCOMPARE(stopped.outcome, EchoOutcome::NoAnswer);
        QVERIFY2(timer.elapsed() < 400, qPrintable(QString::number(timer.elapsed())));
    }
};

ORVANE_LAB_TEST_MAIN(LabEchoCheckTest)
#include "lab_echo_check_test.moc"

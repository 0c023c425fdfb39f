// Finger, Whois and Time against peers that misbehave: answers that trickle,
// never end, break off or are too large, and time servers that send too little.

#include "clocktools.h"
#include "lab.h"
#include "pagetoolview.h"
#include "recordedrun.h"
#include "synchronize.h"
#include "textquerytools.h"
#include "windowdriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include "recordingclock.h"
#include "responseview.h"

namespace {

const QString kOpening = QStringLiteral("Trying Whois for example.test...\r\nConnection established. \r\n"
                                        "Query: example.test\r\n");

} // namespace

class LabHostilePeersTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

    QString transcript() { return driver.window().state().tools[PageWhois].responseText; }
    QString whois(int port)
    {
        WhoisOptions &whois = driver.window().state().options.whois;
        whois.autodetect = false;
        whois.server = QString::fromLatin1(lab::kServerName);
        whois.port = port;
        return driver.textQuery(PageWhois, QStringLiteral("example.test"));
    }
    QString shown() { return driver.page(PageWhois).text->toPlainText(); }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
    }
    void cleanup()
    {
        QVERIFY(driver.close());
        textQueryLimits().runDeadlineMs = 60000;
        textQueryLimits().answerBytes = 8 * 1024 * 1024;
        transcriptLimit() = 16 * 1024 * 1024;
    }

    // The RDAP bootstrap list sends a query it covers to RDAP; a body that
    // never ends meets the run's deadline, and the window stays usable.
    void rdapFromTheBootstrapList()
    {
        WhoisOptions &options = driver.window().state().options.whois;
        options.autodetect = false;
        options.server = QString::fromLatin1(lab::kServerName);
        options.port = lab::WhoisPort;
        options.rdapServers = {QStringLiteral(".example ") + QString::fromLatin1(lab::kRdapBase),
                               QStringLiteral("slow.test ") + QString::fromLatin1(lab::kRdapBase)};
        driver.start(PageWhois, QStringLiteral("other.test"));
        QVERIFY(driver.waitForEnd(PageWhois));
        QVERIFY2(shown().contains(QLatin1String("Connection established.")), qPrintable(shown())); // whois

        textQueryLimits().runDeadlineMs = 2000;
        QElapsedTimer timer;
        timer.start();
        driver.start(PageWhois, QStringLiteral("slow.test"));
        QVERIFY(driver.waitForEnd(PageWhois));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(shown().contains(QLatin1String("RDAP: no whole answer within 2 seconds")), qPrintable(shown()));
        options.rdapServers.clear();
    }

    // An answer's lines are shown as they arrive, not when the peer closes.
    void linesShownAsTheyArrive()
    {
        WhoisOptions &options = driver.window().state().options.whois;
        options.autodetect = false;
        options.server = QString::fromLatin1(lab::kServerName);
        options.port = lab::WhoisSlowLinesPort;
        driver.start(PageWhois, QStringLiteral("example.test"));
        QTRY_VERIFY(shown().contains(QLatin1String("Line 2 of a slow answer")));
        QVERIFY(driver.window().state().tools[PageWhois].running);
        QVERIFY(!shown().contains(QLatin1String("Line 10 of a slow answer")));
        QVERIFY(driver.waitForEnd(PageWhois));
        QTRY_VERIFY(shown().contains(QLatin1String("Line 10 of a slow answer")));
    }

    // Each silence is short, the run is not: the run's deadline ends it.
    void tricklingAnswerMeetsTheDeadline()
    {
        textQueryLimits().runDeadlineMs = 2000;
        QElapsedTimer timer;
        timer.start();
        const QString run = whois(lab::WhoisTricklePort);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        const QStringList lines = run.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[2].startsWith(QLatin1String("xxxx")));
        QCOMPARE(lines[3],
                 QStringLiteral("The answer did not end within 2 seconds and was cut off after %1 bytes. ")
                     .arg(lines[2].size()));
        QVERIFY(driver.page(PageWhois).button->isEnabled());
    }

    // A reset after the answer keeps every byte and says what happened.
    void answerEndedByAReset()
    {
        QCOMPARE(whois(lab::WhoisResetPort),
                 QStringLiteral("Trying Whois for example.test...\r\nConnection established. \r\n"
                                "Line 1 of an answer cut by a reset\r\nthe last line has no end\r\n"
                                "The connection was lost; the answer may be incomplete. \r\n\r\n"));
    }

    void tooLargeAnswerIsCut()
    {
        textQueryLimits().answerBytes = 1024 * 1024;
        const QString run = whois(lab::WhoisBigPort);
        QVERIFY(run.startsWith(kOpening));
        const qsizetype closing = run.lastIndexOf(QLatin1String("The answer was cut off after 1048576 bytes ("));
        QVERIFY2(closing > 0, qPrintable(run.right(200)));
        QVERIFY(run.endsWith(QLatin1String(" bytes received). \r\n\r\n")));
        QVERIFY(run.size() < 1100000);
        QTRY_COMPARE(shown(), QString(transcript()).remove(QLatin1Char('\r')));
    }

    // The page keeps its newest runs: the oldest go first, and it says so.
    void transcriptKeepsTheNewestRuns()
    {
        transcriptLimit() = 4000;
        for (int run = 0; run < 4; ++run)
            whois(lab::WhoisPort);
        const QString kept = transcript();
        QVERIFY(kept.size() <= 4000 + 200);
        QVERIFY(kept.startsWith(QLatin1String("[Earlier runs were removed to keep this page within 0 MB.]\r\n"
                                              "Trying Whois for example.test...\r\n")));
        QVERIFY(kept.endsWith(QLatin1String("Line 40 of the lab whois answer\r\n\r\n")));
        QTRY_COMPARE(shown(), QString(kept).remove(QLatin1Char('\r')));
    }

    void shortTimeAnswers_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("read");
        QTest::newRow("nothing at all") << lab::kTimeEmpty << false;
        QTest::newRow("two segments") << lab::kTimeSplit << true;
    }
    void shortTimeAnswers()
    {
        QFETCH(QString, server);
        QFETCH(bool, read);
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.window().state().options.pingTrace.timeProtocol = TimeService; // these peers speak RFC 868
        const LogLine *top = driver.runToEnd(PageTime, server);
        QVERIFY(top);
        if (read) {
            QCOMPARE(top->childCount(), 3);
            const qint64 difference = top->child(2)->text(0).section(QLatin1Char(' '), 1, 1).toLongLong();
            QVERIFY2(qAbs(difference) <= 2, qPrintable(top->child(2)->text(0)));
        } else {
            QCOMPARE(childTexts(top), QStringList{QStringLiteral("Error occured during recv")});
        }

        RecordedRun run;
        run.options.pingTrace.pingTimeout = 1;
        RecordingClock clock;
        const SynchronizeOutcome outcome = synchronizeClock(server, run.options.pingTrace, run.icmp, clock);
        QCOMPARE(outcome.success, read);
        QCOMPARE(clock.set.size(), read ? 1 : 0);
        if (!read)
            QCOMPARE(outcome.message, QStringLiteral("Error occured during recv!"));
    }
};

ORVANE_LAB_TEST_MAIN(LabHostilePeersTest)
#include "lab_hostile_peers_test.moc"

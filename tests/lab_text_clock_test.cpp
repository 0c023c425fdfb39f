// Finger, Whois, Daytime and Time pages, and Synchronize, against the lab's peers.

#include "clocktools.h"
#include "timestamps.h"
#include "lab.h"
#include "recordedrun.h"
#include "synchronize.h"
#include "recordingclock.h"
#include "timetab.h"
#include "windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include "responseview.h"

class LabTextClockTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

    QString query(int page, const QString &text) { return driver.textQuery(page, text); }
    QString transcript(int page) { return driver.window().state().tools[page].responseText; }

    QString whois(int port, const QString &text = QStringLiteral("example.test"))
    {
        WhoisOptions &whois = driver.window().state().options.whois;
        whois.autodetect = false;
        whois.server = QString::fromLatin1(lab::kServerName);
        whois.port = port;
        return query(PageWhois, text);
    }

    const LogLine *clockRun(int page, const QString &server)
    {
        driver.window().state().options.pingTrace.pingTimeout = 1;
        return driver.runToEnd(page, server);
    }

    static qint64 difference(const LogLine *top)
    {
        return top->child(2)->text(0).section(QLatin1Char(' '), 1, 1).toLongLong();
    }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
        // The lab's time servers speak RFC 868; NTP is asked by the tests that say so.
        driver.window().state().options.pingTrace.timeProtocol = TimeService;
    }
    void cleanup() { QVERIFY(driver.close()); }

    void fingerAUserAndTheServer()
    {
        const QString user = query(PageFinger, QStringLiteral("labuser@198.18.3.2"));
        QVERIFY2(user.startsWith(QLatin1String("Trying to Finger labuser@198.18.3.2...\r\n"
                                               "Connection established. \r\n"
                                               "Login: labuser")),
                 qPrintable(user));
        QVERIFY(user.contains(QLatin1String("Name: Lab User")));
        QVERIFY(user.endsWith(QLatin1String("\r\n\r\n")));

        // Trimmed, and added to the same transcript.
        const QString all = query(PageFinger, QStringLiteral("  @srv.lab.test  "));
        QCOMPARE(all,
                 QStringLiteral("Trying to Finger @srv.lab.test...\r\n"
                                "Connection established. \r\n"
                                "No one logged on.\r\n"
                                "\r\n"));
        QCOMPARE(transcript(PageFinger), user + all);
        QString shown = transcript(PageFinger);
        QTRY_COMPARE(driver.page(PageFinger).text->toPlainText(), shown.remove(QLatin1Char('\r')));
        const QComboBox *box = driver.page(PageFinger).box;
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("@srv.lab.test"));
    }

    // A name that does not resolve, a server that refuses and one that never
    // answers are each said as what they are.
    void fingerWithoutAServer_data()
    {
        QTest::addColumn<QString>("queryText");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown name") << "labuser@nosuch.lab.test"
                                      << "Unknown server: nosuch.lab.test (the name does not resolve). ";
        QTest::newRow("refused") << "@r1.lab.test"
                                 << "No server found there: r1.lab.test (port 79). ";
        QTest::newRow("silent") << "@198.18.3.3" // within the bound on silence
                                << "No answer from 198.18.3.3 (port 79) within 30 s. ";
    }
    void fingerWithoutAServer()
    {
        QFETCH(QString, queryText);
        QFETCH(QString, said);
        const QString run = query(PageFinger, queryText);
        QCOMPARE(run, QStringLiteral("Trying to Finger %1...\r\n%2\r\n\r\n").arg(queryText, said));
        QCOMPARE(driver.page(PageFinger).box->count(), 0);
        QVERIFY(driver.page(PageFinger).button->isEnabled());
    }

    void whoisAnswers_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("answer");
        QString lines;
        for (int i = 1; i <= 40; ++i)
            lines += QStringLiteral("Line %1 of the lab whois answer\r\n").arg(i);
        QString lfLines;
        for (int i = 1; i <= 40; ++i)
            lfLines += QStringLiteral("Line %1 without a carriage return\r\n").arg(i);
        QTest::newRow("CR LF lines") << int(lab::WhoisPort) << "Query: example.test\r\n" + lines;
        QTest::newRow("LF lines") << int(lab::WhoisLfPort) << "Query: example.test\r\n" + lfLines;
        QTest::newRow("empty") << int(lab::WhoisEmptyPort) << "";
        QTest::newRow("control bytes") << int(lab::WhoisControlPort)
                                       << QStringLiteral("Query: example.test\r\nNull\u2400byte, bell\u2407, escape"
                                                         "\u241b[31m, Latin-1 \u00e9\u00ff, end\r\n");
    }
    void whoisAnswers()
    {
        QFETCH(int, port);
        QFETCH(QString, answer);
        QCOMPARE(whois(port),
                 QStringLiteral("Trying Whois for example.test...\r\nConnection established. \r\n") + answer
                     + QStringLiteral("\r\n"));
        QCOMPARE(driver.page(PageWhois).box->itemText(0), QStringLiteral("example.test"));
    }

    // A registry's answer refers to a registrar, whose answer refers back:
    // the referral is followed once, the transcript naming the server of each
    // answer, and never to a server asked already. Off, one server is asked.
    void whoisFollowsReferrals_data()
    {
        QTest::addColumn<bool>("follow");
        QTest::newRow("followed") << true;
        QTest::newRow("off") << false;
    }
    void whoisFollowsReferrals()
    {
        QFETCH(bool, follow);
        driver.window().state().options.whois.followReferrals = follow;
        const QString registry = QString::fromLatin1(lab::kWhoisRegistry);
        const QString registrar = QString::fromLatin1(lab::kWhoisRegistrar);
        const QString run = whois(lab::WhoisPort, QStringLiteral("example.test@") + registry);
        const QString first = QStringLiteral("Trying Whois for example.test@%1...\r\nConnection established. \r\n"
                                             "Query: example.test\r\ndomain:       EXAMPLE.TEST\r\n"
                                             "refer:        %2\r\n\r\n")
                                  .arg(registry, registrar);
        const QString second = QStringLiteral("Following the referral from %2 to %1...\r\nConnection established. \r\n"
                                              "Query: example.test\r\nDomain Name: EXAMPLE.TEST\r\n"
                                              "Registrar WHOIS Server: %2\r\nRegistrant: The Lab\r\n\r\n")
                                   .arg(registrar, registry);
        QCOMPARE(run, follow ? first + second : first);
    }

    // A referral to a server that drops everything ends within the Timeout
    // option (1 s here), keeps the first answer and names the silent server.
    void whoisReferralToASilentServer()
    {
        driver.window().state().options.whois.followReferrals = true;
        driver.window().state().options.pingTrace.pingTimeout = 1;
        QElapsedTimer timer;
        timer.start();
        const QString run = whois(lab::WhoisSilentReferralPort);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        const QString silent = QString::fromLatin1(lab::kSilentServer);
        QVERIFY2(run.contains(QStringLiteral("refer:        %1\r\n").arg(silent)), qPrintable(run));
        QVERIFY2(run.endsWith(QStringLiteral("Following the referral from %1 to %2 port %3...\r\n"
                                             "No answer from %2 (port %3) within 1 s. \r\n\r\n")
                                  .arg(QString::fromLatin1(lab::kServerName), silent)
                                  .arg(int(lab::WhoisSilentReferralPort))),
                 qPrintable(run));
    }

    // A referral to another port than whois's own is named, not followed.
    void whoisReferralToAnOddPort()
    {
        driver.window().state().options.whois.followReferrals = true;
        const QString run = whois(lab::WhoisOddPortReferralPort);
        QVERIFY2(run.endsWith(QStringLiteral("Not following the referral from %1 to 198.18.3.12 port 25: whois "
                                             "servers answer on port 43.\r\n")
                                  .arg(QString::fromLatin1(lab::kServerName))),
                 qPrintable(run));
    }

    void whoisOfFiveMegabytes()
    {
        const QString run = whois(lab::WhoisBigPort);
        QVERIFY(run.size() > 5242880);
        QVERIFY(run.endsWith(QStringLiteral("w\r\n\r\n")));
        // The view holds the whole transcript: nothing cut short.
        QTRY_COMPARE(driver.page(PageWhois).text->toPlainText().size(), run.size() - run.count(QLatin1Char('\r')));
    }

    void whoisServerThatNeverCloses()
    {
        QElapsedTimer timer;
        timer.start();
        const QString run = whois(lab::StallPort);
        QVERIFY2(timer.elapsed() < 40000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(run,
                 QStringLiteral("Trying Whois for example.test...\r\nConnection established. \r\n"
                                "The server srv.lab.test (port 4304) took the connection but did not answer "
                                "within 5 s. \r\n\r\n"));
    }

    void daytimeAnswers_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("line");
        // The whole first line, up to CR, LF or the peer's close, at most 512 bytes.
        QTest::newRow("longer than 30 bytes")
            << lab::kDaytimeLong << "Daytime: Saturday, December 12, 2026 21:46:52-UTC";
        QTest::newRow("CR LF inside") << lab::kDaytimeCrLf << "Daytime: Sat Dec 12";
        QTest::newRow("600 bytes without an end") << lab::kDaytime600 << "Daytime: " + QString(512, QLatin1Char('d'));
    }
    void daytimeAnswers()
    {
        QFETCH(QString, server);
        QFETCH(QString, line);
        const LogLine *top = clockRun(PageDaytime, server);
        QVERIFY(top);
        QCOMPARE(top->text(0), server);
        QCOMPARE(childTexts(top), QStringList{line});
        QCOMPARE(driver.page(PageDaytime).box->itemText(0), server);
    }

    // "Ping First" (on: the specified echo first) against hosts that answer
    // echoes or drop them, with the port open or closed.
    void pingFirstOption_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("pingFirst");
        QTest::addColumn<QString>("line");
        const QString daytime = QStringLiteral("Daytime: Saturday, December 12, 2026 21:46:52-UTC");
        const QString timedOut =
            QStringLiteral("No echo reply from %1 in 1 s: not connecting (Ping before connecting is on)")
                .arg(QString::fromLatin1(lab::kNoPing));
        const QString refused = QStringLiteral("Error connecting socket");
        for (const bool on : {true, false}) {
            const char *mode = on ? "on" : "off";
            QTest::addRow("%s, answers echoes, port open", mode)
                << int(PageDaytime) << lab::kDaytimeLong << on << daytime;
            QTest::addRow("%s, answers echoes, port closed", mode)
                << int(PageDaytime) << "198.18.3.13" << on << refused;
            QTest::addRow("%s, drops echoes, port open", mode)
                << int(PageDaytime) << lab::kNoPing << on << (on ? timedOut : daytime);
            QTest::addRow("%s, drops echoes, port closed", mode)
                << int(PageTime) << lab::kNoPing << on << (on ? timedOut : refused);
        }
    }
    void pingFirstOption()
    {
        QFETCH(int, page);
        QFETCH(QString, server);
        QFETCH(bool, pingFirst);
        QFETCH(QString, line);
        driver.window().state().options.pingTrace.pingFirst = pingFirst;
        const LogLine *top = clockRun(page, server);
        QVERIFY(top);
        QCOMPARE(childTexts(top).value(0), line);
        driver.window().state().options.pingTrace.pingFirst = true;
    }

    void daytimeOfInetd()
    {
        const LogLine *top = clockRun(PageDaytime, QString::fromLatin1(lab::kServerName));
        QVERIFY(top);
        const QString line = childTexts(top).value(0);
        QVERIFY2(line.startsWith(QLatin1String("Daytime: ")) && line.contains(QLatin1String("2026"))
                     && !line.contains(QLatin1Char('\r')),
                 qPrintable(line));
    }

    void silentServerIsNeverAsked()
    {
        const LogLine *top = clockRun(PageTime, QString::fromLatin1(lab::kSilentServer));
        QVERIFY(top);
        QCOMPARE(
            childTexts(top),
            QStringList{QStringLiteral("No echo reply from %1 in 1 s: not connecting (Ping before connecting is on)")
                            .arg(QString::fromLatin1(lab::kSilentServer))});
        QCOMPARE(top->text(0), QString::fromLatin1(lab::kSilentServer));
    }

    void timeAgainstOffsetClocks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("offset");
        QTest::newRow("ahead") << lab::kTimeAhead << 5;
        QTest::newRow("behind") << lab::kTimeBehind << -5;
    }
    void timeAgainstOffsetClocks()
    {
        QFETCH(QString, server);
        QFETCH(int, offset);
        const LogLine *top = clockRun(PageTime, server);
        QVERIFY(top);
        QCOMPARE(top->childCount(), 3);
        QVERIFY(top->child(0)->text(0).startsWith(QLatin1String("Time: ")));
        QCOMPARE(top->child(1)->text(0), QStringLiteral("Date: ") + localDateText(QDateTime::currentDateTime()));
        QVERIFY2(qAbs(difference(top) - offset) <= 1, qPrintable(top->child(2)->text(0)));
    }

    void timeOfFixedValues_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QDateTime>("instant");
        QTest::newRow("1970") << lab::kTime1970 << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("zero, after the wrap")
            << lab::kTimeZero << QDateTime(QDate(2036, 2, 7), QTime(6, 28, 16), Qt::UTC);
    }
    void timeOfFixedValues()
    {
        QFETCH(QString, server);
        QFETCH(QDateTime, instant);
        const LogLine *top = clockRun(PageTime, server);
        QVERIFY(top);
        const QDateTime local = instant.toLocalTime();
        QCOMPARE(childTexts(top).mid(0, 2),
                 (QStringList{QStringLiteral("Time: ") + localTimeText(local),
                              QStringLiteral("Date: ") + localDateText(local)}));
        const qint64 expected = instant.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
        QVERIFY(qAbs(difference(top) - expected) <= 2);
    }

    // The protocol is chosen beside the server, by keyboard: it is the
    // stored option, and the Options sheet's choice shows there too.
    void timeProtocolOnThePage()
    {
        driver.window().SelectPage(PageTime);
        TimeTab &time = driver.tab<TimeTab>(PageTime);
        QTRY_VERIFY(time.isVisible());
        QCOMPARE(time.protocol()->accessibleName(), QStringLiteral("Protocol"));
        QCOMPARE(time.protocol()->currentText(), QStringLiteral("Time service (RFC 868)"));
        QTest::keyClick(&driver.window(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(time.protocol()));
        QTest::keyClick(time.protocol(), Qt::Key_Down);
        QCOMPARE(time.protocol()->currentText(), QStringLiteral("NTP"));
        QCOMPARE(driver.window().state().options.pingTrace.timeProtocol, int(TimeNtp));
        const LogLine *top = clockRun(PageTime, QString::fromLatin1(lab::kServer));
        QVERIFY(top);
        QVERIFY2(childTexts(top).contains(QStringLiteral("Stratum: 3")), qPrintable(childTexts(top).join('\n')));

        driver.window().state().options.pingTrace.timeProtocol = TimeService; // as the Options sheet sets it
        QEvent activated(QEvent::ActivationChange);
        QApplication::sendEvent(&time, &activated);
        QCOMPARE(time.protocol()->currentText(), QStringLiteral("Time service (RFC 868)"));
    }

    void timeFromAClosedPort()
    {
        const LogLine *top = clockRun(PageTime, QString::fromLatin1(lab::kRouter1));
        QVERIFY(top);
        QCOMPARE(childTexts(top), QStringList{QStringLiteral("Error connecting socket")});
        QCOMPARE(childTexts(top->child(0)),
                 (QStringList{"Error: 10061", "Code: WSAECONNREFUSED", "Description: Connection refused"}));
    }

    void synchronizeSetsTheConvertedTime()
    {
        RecordedRun run;
        RecordingClock clock;
        SynchronizeOutcome outcome =
            synchronizeClock(QString::fromLatin1(lab::kTime1970), run.options.pingTrace, run.icmp, clock);
        QCOMPARE(outcome.message, QStringLiteral("The operation completed successfully."));
        QVERIFY(outcome.success);
        QCOMPARE(clock.set, QList<qint64>{0});
        // A step of decades is asked about first, naming the step.
        QCOMPARE(clock.asked.size(), 1);
        QVERIFY(qAbs(clock.asked.first() / 1000000 + QDateTime::currentSecsSinceEpoch()) <= 2);

        outcome = synchronizeClock(QString::fromLatin1(lab::kServerName), run.options.pingTrace, run.icmp, clock);
        QVERIFY(outcome.success);
        QVERIFY(qAbs(clock.set.last() / 1000000 - QDateTime::currentSecsSinceEpoch()) <= 2);
        QCOMPARE(clock.asked.size(), 1); // a step of a second is taken without asking

        RecordingClock declining(true, false);
        outcome = synchronizeClock(QString::fromLatin1(lab::kTime1970), run.options.pingTrace, run.icmp, declining);
        QCOMPARE(outcome.message, QStringLiteral("The clock was left as it was."));
        QVERIFY(!outcome.success);
        QVERIFY(declining.set.isEmpty());
    }

    // Over NTP the clock is set to now plus the server's offset, to the
    // microsecond; a server whose clock is not good sets nothing.
    void synchronizeOverNtp_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("aheadSeconds");
        QTest::addColumn<QString>("message");
        const QString done = QStringLiteral("The operation completed successfully.");
        QTest::newRow("chronyd") << lab::kServer << qint64(0) << done;
        QTest::newRow("chronyd over IPv6") << lab::kServerV6 << qint64(0) << done;
        QTest::newRow("past 2036") << lab::kNtp2040 << qint64(420000000) << done;
        QTest::newRow("unsynchronized") << lab::kNtpUnsynchronized << qint64(-1)
                                        << "The server's clock is not synchronized!";
        QTest::newRow("kiss-o'-death") << lab::kNtpKiss << qint64(-1) << "The server's clock is not synchronized!";
        // Bogus answers never set the clock, however good the server says its clock is.
        QTest::newRow("zero timestamps") << lab::kNtpZero << qint64(-1) << "The server's answer holds no valid time!";
        QTest::newRow("negative delay") << lab::kNtpLate << qint64(-1) << "The server's answer holds no valid time!";
    }
    void synchronizeOverNtp()
    {
        QFETCH(QString, server);
        QFETCH(qint64, aheadSeconds);
        RecordedRun run;
        run.options.pingTrace.timeProtocol = TimeNtp;
        RecordingClock clock;
        const SynchronizeOutcome outcome = synchronizeClock(server, run.options.pingTrace, run.icmp, clock);
        QTEST(outcome.message, "message");
        if (aheadSeconds < 0) {
            QVERIFY(clock.set.isEmpty());
            return;
        }
        QCOMPARE(clock.set.size(), 1);
        const qint64 expected = (QDateTime::currentMSecsSinceEpoch() + aheadSeconds * 1000) * 1000;
        QVERIFY2(qAbs(clock.set.first() - expected) < 200000,
                 qPrintable(QString::number(clock.set.first() - expected)));
    }

    void synchronizeFailures_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("clockAccepts");
        QTest::addColumn<bool>("icmpOpens");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown name") << lab::kUnknownName << true << true << "Host lookup failed!";
        QTest::newRow("no ICMP") << lab::kServerName << true << false << "Unable to open Ping service!";
        QTest::newRow("silent") << lab::kSilentServer << true << true << "Request timed out!";
        QTest::newRow("unreachable") << lab::kRejected << true << true << "Destination host unreachable!";
        QTest::newRow("no time service") << lab::kRouter1 << true << true << "Error connecting socket!";
        QTest::newRow("clock refused") << lab::kServerName << false << true << "The operation failed!";
    }
    void synchronizeFailures()
    {
        QFETCH(QString, server);
        QFETCH(bool, clockAccepts);
        QFETCH(bool, icmpOpens);
        QFETCH(QString, message);
        RecordedRun run;
        run.options.pingTrace.pingTimeout = 1;
        if (!icmpOpens)
            run.icmp.createFile = [] { return INVALID_HANDLE_VALUE; };
        RecordingClock clock(clockAccepts);
        const SynchronizeOutcome outcome = synchronizeClock(server, run.options.pingTrace, run.icmp, clock);
        QCOMPARE(outcome.message, message);
        QVERIFY(!outcome.success);
        QCOMPARE(clock.set.size(), clockAccepts ? 0 : 1);
    }
};

ORVANE_LAB_TEST_MAIN(LabTextClockTest)
#include "lab_text_clock_test.moc"

// The parts of Finger, Whois, Daytime and Time that need no network: the whois
// server choice, the time protocol's arithmetic, and text from peers.

#include "clocktools.h"
#include "ntpclient.h"
#include "timestamps.h"
#include "safetext.h"
#include "synchronize.h"
#include "textquerytools.h"
#include "tooloptions.h"

#include <QtTest>

class TextClockTest : public QObject {
    Q_OBJECT

private slots:
    void whoisServerChoice_data()
    {
        const QStringList servers = defaultWhoisServers();
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("server");
        QTest::newRow("us, any case") << "example.US" << servers[6];
        QTest::newRow("whole query us") << "us" << servers[6];
        QTest::newRow("ru") << "example.ru" << servers[3];
        QTest::newRow("su") << "old.SU" << servers[3];
        QTest::newRow("other two letters") << "example.de" << servers[2];
        QTest::newRow("gov") << "agency.gov" << servers[6];
        QTest::newRow("mil") << "army.Mil" << servers[5];
        QTest::newRow("other three letters") << "example.com" << servers[0];
        QTest::newRow("four letters") << "example.info" << servers[0];
        QTest::newRow("no dot, long") << "EXAMPLE-HANDLE" << servers[0];
        QTest::newRow("trailing dot") << "example." << servers[0];
        QTest::newRow("address") << "198.18.3.2" << servers[0];
    }
    void whoisServerChoice()
    {
        QFETCH(QString, query);
        QFETCH(QString, server);
        QCOMPARE(chooseWhoisServer(query), server);
    }

    void timeProtocolArithmetic_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QDateTime>("utc");
        QTest::newRow("1970") << QByteArray::fromHex("83aa7e80") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("zero is after the 2036 wrap")
            << QByteArray::fromHex("00000000") << QDateTime(QDate(2036, 2, 7), QTime(6, 28, 16), Qt::UTC);
        QTest::newRow("2026") << QByteArray::fromHex("eec83f4c")
                              << QDateTime(QDate(2026, 12, 12), QTime(21, 46, 52), Qt::UTC);
        QTest::newRow("short answer, rest zero")
            << QByteArray::fromHex("83aa") << QDateTime::fromSecsSinceEpoch(secondsSince1970(0x83aa0000u), Qt::UTC);
    }
    void timeProtocolArithmetic()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QDateTime, utc);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(secondsSince1970(timeProtocolValue(answer)), Qt::UTC), utc);
    }

    // NTP's 32-bit seconds wrap on 2036-02-07 06:28:16 UTC: a timestamp is
    // read in the era nearest the local clock, on both sides of the wrap.
    void ntpEras_data()
    {
        QTest::addColumn<qint64>("localSeconds"); // Unix time of the local clock
        QTest::addColumn<qint64>("serverSeconds");
        const qint64 wrap = 2085978496; // 2036-02-07 06:28:16 UTC
        QTest::newRow("today") << qint64(1797220800) << qint64(1797220805);
        QTest::newRow("just before the wrap, server after") << wrap - 2 << wrap + 3;
        QTest::newRow("just after the wrap, server before") << wrap + 2 << wrap - 3;
        QTest::newRow("2026, server in 2040") << qint64(1797220800) << qint64(1797220800) + 420000000;
        QTest::newRow("2050, server in 2049") << qint64(2524608000) << qint64(2524608000 - 86400 * 365);
        QTest::newRow("1970") << qint64(0) << qint64(10);
    }
    void ntpEras()
    {
        QFETCH(qint64, localSeconds);
        QFETCH(qint64, serverSeconds);
        const UnixNs server = serverSeconds * 1000000000 + 250000000;
        const UnixNs read = ntpToUnix(unixToNtp(server), localSeconds * 1000000000);
        QVERIFY2(std::abs(read - server) < 10, qPrintable(QString::number(read - server)));
    }

    // An answer counts only from a server and for the request it answers;
    // offset and delay follow the four timestamps (RFC 5905).
    // A step of the clock as the question before it names it: its two largest units.
    void clockSteps_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 s ahead of";
        QTest::newRow("90 s behind") << qint64(-90) << "1 min 30 s behind";
        QTest::newRow("six minutes") << qint64(360) << "6 min ahead of";
        QTest::newRow("three days and more") << qint64(3 * 86400 + 4 * 3600 + 5 * 60) << "3 days 4 h ahead of";
    }
    void clockSteps()
    {
        QFETCH(qint64, seconds);
        QTEST(clockStepText(seconds * 1000000), "text");
    }

    void ntpAnswers()
    {
        const UnixNs t1 = 1797220800LL * 1000000000;
        const uint64_t transmit = unixToNtp(t1);
        QByteArray answer = ntpRequest(transmit);
        answer[0] = char(0 << 6 | 4 << 3 | 4);
        answer[1] = 2;
        answer[3] = char(-20);
        qToBigEndian<uint32_t>(0xc6120302, answer.data() + 12);
        qToBigEndian<uint64_t>(transmit, answer.data() + 24);
        // The server's clock 5 ms ahead; 2 ms on the wire each way, 1 ms inside.
        qToBigEndian<uint64_t>(unixToNtp(t1 + 7000000), answer.data() + 32);
        qToBigEndian<uint64_t>(unixToNtp(t1 + 8000000), answer.data() + 40);
        const auto sample = parseNtpAnswer(answer, transmit, t1, t1 + 5000000);
        QVERIFY(sample);
        QVERIFY(std::abs(sample->offsetNs() - 5000000) < 10);
        QVERIFY(std::abs(sample->delayNs() - 4000000) < 10);
        QCOMPARE(sample->stratum, 2);
        QCOMPARE(sample->precision, -20);
        QCOMPARE(sample->referenceText(), QStringLiteral("198.18.3.2"));

        QVERIFY(!parseNtpAnswer(answer, transmit + 1, t1, t1)); // answers another request
        QVERIFY(!parseNtpAnswer(answer.left(47), transmit, t1, t1));
        QByteArray client = answer;
        client[0] = char(4 << 3 | 3);
        QVERIFY(!parseNtpAnswer(client, transmit, t1, t1)); // a client, not a server

        // The lowest delay wins, unless a server said Kiss-o'-Death.
        NtpOutcome outcome;
        NtpSample slow = *sample, fast = *sample;
        slow.t4 += 9000000;
        outcome.samples = {slow, fast};
        QCOMPARE(outcome.best()->t4, fast.t4);
        NtpSample kiss = slow;
        kiss.stratum = 0;
        kiss.referenceId = 0x52415445; // "RATE"
        outcome.samples.push_back(kiss);
        QVERIFY(outcome.best()->kissOfDeath());
        QCOMPARE(outcome.best()->referenceText(), QStringLiteral("RATE"));

        // Bogus answers are never the best, however short their delay: a
        // zero receive or transmit time, or a server that answered before it
        // received (a negative delay).
        QByteArray zero = answer;
        qToBigEndian<uint64_t>(0, zero.data() + 40);
        QVERIFY(parseNtpAnswer(zero, transmit, t1, t1 + 5000000)->bogus());
        NtpSample backwards = fast;
        backwards.t3 = backwards.t2 + 1000LL * 1000000000;
        QVERIFY(backwards.delayNs() < 0 && backwards.bogus());
        outcome.samples = {backwards, *parseNtpAnswer(zero, transmit, t1, t1 + 5000000)};
        QVERIFY(!outcome.best());
        QCOMPARE(outcome.trouble(), NtpOutcome::Trouble::Bogus);
        outcome.samples.push_back(slow);
        QCOMPARE(outcome.best()->t4, slow.t4);
    }

    void localTimeHasSeconds()
    {
        const QDateTime when(QDate(2026, 12, 12), QTime(21, 46, 52));
        QVERIFY2(localTimeText(when).contains(QLatin1String("52")), qPrintable(localTimeText(when)));
        QVERIFY(localDateText(when).contains(QLatin1String("2026")));
    }

    void peerTextIsMadeSafe_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("Domain: example.test\tok") << "Domain: example.test\tok";
        QTest::newRow("UTF-8") << QByteArray("na\xc3\xafve") << QStringLiteral("na\u00efve");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9 \xff") << QStringLiteral("caf\u00e9 \u00ff");
        QTest::newRow("controls") << QByteArray("a\0b\ac\x1b[31m\x7f", 11)
                                  << QStringLiteral("a\u2400b\u2407c\u241b[31m\u2421");
        QTest::newRow("direction marks") << QByteArray("abc \xe2\x80\xae\xe2\x81\xa6txt.exe\xe2\x80\x8f")
                                         << QStringLiteral("abc <U+202E><U+2066>txt.exe<U+200F>");
        QTest::newRow("C1 controls, Latin-1") << QByteArray("a\x85\x9b"
                                                            "b\xe9")
                                              << QStringLiteral("a<U+0085><U+009B>b\u00e9");
        // Format characters (Cf) and line and paragraph separators (Zl, Zp).
        QTest::newRow("Arabic letter mark") << QByteArray("a\xd8\x9c"
                                                          "b")
                                            << QStringLiteral("a<U+061C>b");
        QTest::newRow("line and paragraph separators") << QByteArray("a\xe2\x80\xa8"
                                                                     "b\xe2\x80\xa9"
                                                                     "c")
                                                       << QStringLiteral("a<U+2028>b<U+2029>c");
        QTest::newRow("zero widths, soft hyphen") << QByteArray("\xef\xbb\xbf"
                                                                "a\xe2\x80\x8b"
                                                                "b\xc2\xad"
                                                                "c\xe1\xa0\x8e")
                                                  << QStringLiteral("<U+FEFF>a<U+200B>b<U+00AD>c<U+180E>");
        QTest::newRow("annotation marks") << QByteArray("\xef\xbf\xb9"
                                                        "x\xef\xbf\xba"
                                                        "y\xef\xbf\xbb")
                                          << QStringLiteral("<U+FFF9>x<U+FFFA>y<U+FFFB>");
        QTest::newRow("beyond the first plane")
            << QByteArray("\xf0\x9f\x98\x80\xf3\xa0\x80\x81") << QStringLiteral("\U0001F600<U+E0001>");
    }
    void peerTextIsMadeSafe()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(textFromPeer(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TextClockTest)
#include "text_clock_test.moc"

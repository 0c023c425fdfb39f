// The parts of Finger, Whois, Daytime and Time that need no network: the whois
// server choice, the time protocol's arithmetic, and text from peers.

#include "clocktools.h"
#include "timestamps.h"
#include "safetext.h"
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

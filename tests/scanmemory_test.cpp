// What a range's last scan leaves for the next: who answered, and the
// hardware address each answered from, so a host gone still shows its MAC.
#include "scanmemory.h"

#include <QTemporaryDir>
#include <QtTest>

class ScanMemoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir state;

private slots:
    void initTestCase() { qputenv("XDG_STATE_HOME", state.path().toUtf8()); }

    void goneHostKeepsItsHardwareAddress()
    {
        const QString range = QStringLiteral("198.18.4.0-198.18.4.255");
        const IpAddress here = *IpAddress::parse(QStringLiteral("198.18.4.11"));
        const IpAddress never = *IpAddress::parse(QStringLiteral("198.18.4.12"));
        {
            ScanMemory first(range);
            QCOMPARE(first.compare(here, true), ScanChange::Same); // nothing to compare with
            first.rememberHardware(here, 0x00000c123456);
            first.compare(never, false);
            first.rememberHardware(never, 0x020000000001); // not answering: not kept
            QVERIFY(first.save());
        }
        ScanMemory second(range);
        QCOMPARE(second.compare(here, false), ScanChange::Gone);
        QCOMPARE(second.hardwareOf(here), HardwareAddress(0x00000c123456));
        QCOMPARE(second.hardwareOf(never), HardwareAddress(0));
    }
};

QTEST_GUILESS_MAIN(ScanMemoryTest)
#include "scanmemory_test.moc"

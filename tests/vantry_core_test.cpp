// Vantry's monitor with no window at all: hosts added, edited, removed,
// started and stopped, and results signalled with their round-trip times.
#include "monitor.h"
#include "mute.h"
#include "privatenet.h"
#include "quickhost.h"
#include "workerthreads.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList names(const Monitor &monitor)
{
    QStringList found;
    for (const HostRecord &record : const_cast<Monitor &>(monitor).table().hosts())
        found << record.name;
    return found;
}

} // namespace

class VantryCoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    IcmpFunctions icmp_;

    QString settingsPath() const { return folder_.filePath(QStringLiteral("Quorvel/Vantry.conf")); }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QCOMPARE(loadIcmpLibrary(icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString()), icmp_),
                 IcmpLoadResult::Loaded);
    }
    void init() { QFile::remove(settingsPath()); }
    void cleanup() { QTRY_COMPARE(liveWorkerThreads(), 0); }

    void hostsChangeInTableAndStoreTogether()
    {
        Monitor monitor;
        monitor.setIcmp(icmp_);
        QVERIFY(monitor.load());
        QVERIFY(monitor.toggle()); // stopped: nothing is checked meanwhile
        QVERIFY(!monitor.running());
        QCOMPARE(monitor.add(quickHost(QStringLiteral(" one "))), Monitor::AddResult::Added);
        QCOMPARE(monitor.add(quickHost(QStringLiteral("two"))), Monitor::AddResult::Added);
        QCOMPARE(monitor.add(quickHost(QStringLiteral("ONE"))), Monitor::AddResult::Duplicate);
        QCOMPARE(monitor.add(quickHost(QStringLiteral("three"))), Monitor::AddResult::Added);
        const HostId two = monitor.table().host(1).id;
        HostRecord edited = quickHost(QStringLiteral("ignored"), 30);
        edited.degradedRttMs = 400;
        QVERIFY(monitor.edit(two, edited));
        monitor.remove({monitor.table().host(0).id});
        QCOMPARE(names(monitor), (QStringList{"two", "three"}));
        // A host keeps its id when others go; an id is never given again.
        QCOMPARE(monitor.table().host(0).id, two);
        QCOMPARE(monitor.table().host(0).interval, 30u);
        QCOMPARE(monitor.table().host(0).status, NoResult);
        QCOMPARE(monitor.add(quickHost(QStringLiteral("one"))), Monitor::AddResult::Added);
        QVERIFY(monitor.table().host(2).id > monitor.table().host(1).id);
        monitor.remove({monitor.table().host(2).id});
        // A mute is kept through an edit and a restart.
        const QDateTime muted = muteEnd(MuteSpan::UntilUnmuted, QDateTime::currentDateTime());
        monitor.mute(two, muted);
        QVERIFY(monitor.edit(two, edited));

        Monitor restarted;
        QVERIFY(restarted.load());
        QVERIFY(!restarted.running());
        QCOMPARE(names(restarted), (QStringList{"two", "three"}));
        QCOMPARE(restarted.table().host(0).description, QStringLiteral("about ignored"));
        QCOMPARE(restarted.table().host(0).mutedUntil, muted);
        QCOMPARE(restarted.table().host(0).degradedRttMs, std::optional<int>(400));
        QVERIFY(!restarted.table().host(0).degradedLossPercent);
        QVERIFY(restarted.silenced(restarted.table().host(0).id, QDateTime::currentDateTime()));
        QVERIFY(!restarted.silenced(restarted.table().host(1).id, QDateTime::currentDateTime()));
    }

    void resultsCarryTheirRoundTripAndTime()
    {
        REQUIRE_PRIVATE_NETWORK();
        Monitor monitor;
        monitor.setIcmp(icmp_);
        QVERIFY(monitor.load());
        QSignalSpy results(&monitor, &Monitor::hostChecked);
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(monitor.add(quickHost(QStringLiteral("127.0.0.1"))), Monitor::AddResult::Added);
        QCOMPARE(monitor.add(quickHost(QString::fromLatin1(kSilentAddress))), Monitor::AddResult::Added);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 5000);
        QMap<QString, HostResult> byName;
        for (const QList<QVariant> &signal : results) {
            const auto result = signal.at(0).value<HostResult>();
            byName.insert(result.name, result);
        }
        const HostResult alive = byName.value(QStringLiteral("127.0.0.1"));
        QCOMPARE(alive.id, monitor.table().host(0).id);
        QCOMPARE(alive.before, NoResult);
        QCOMPARE(alive.after, Alive);
        QVERIFY(alive.roundTripUs.has_value());
        QVERIFY(*alive.roundTripUs < 1000000);
        QVERIFY(alive.checkedAt >= before);
        QCOMPARE(monitor.table().host(0).since, alive.checkedAt);
        const HostResult silent = byName.value(QString::fromLatin1(kSilentAddress));
        QCOMPARE(silent.after, NoAnswer);
        QVERIFY(!silent.roundTripUs.has_value());

        // Stop: the timers end; Start: every host checked again at once.
        QVERIFY(monitor.toggle());
        QVERIFY(!monitor.running());
        QSignalSpy shown(&monitor, &Monitor::hostStatusChanged);
        QVERIFY(monitor.toggle());
        QCOMPARE(shown.count(), 2); // both show Checking at once
        QCOMPARE(shown.first().at(1).value<HostStatus>(), Checking);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 4, 5000);
        const auto resultOf = [&results](int index) { return results.at(index).at(0).value<HostResult>(); };
        for (int index = 2; index < 4; ++index)
            QCOMPARE(resultOf(index).before, byName.value(resultOf(index).name).after);
    }
};

int main(int argc, char *argv[])
{
    enterPrivateNetwork();
    QCoreApplication app(argc, argv); // no GUI: the core needs none
    QCoreApplication::setApplicationName(QStringLiteral("Vantry"));
    VantryCoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "vantry_core_test.moc"

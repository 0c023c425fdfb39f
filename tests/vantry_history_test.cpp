// Vantry's history of checks without any window: the file written in
// batches and read back after a restart, its bounds, a damaged file set
// aside, removed hosts forgotten, and the buckets the graph draws.
#include "historybuckets.h"
#include "hosthistory.h"
#include "monitor.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool mountsAreOurs = false;
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kStart = 1800000000000; // a fixed time: nothing here reads the clock

HistorySample sample(qint64 atMs, HostStatus status, std::optional<uint32_t> rttUs = std::nullopt)
{
    HistorySample made;
    made.atMs = atMs;
    made.status = status;
    made.roundTripUs = rttUs;
    return made;
}

HostResult result(const QString &host, const HistorySample &sample)
{
    HostResult checked;
    checked.name = host;
    checked.after = sample.status;
    checked.roundTripUs = sample.roundTripUs;
    checked.checkedAt = QDateTime::fromMSecsSinceEpoch(sample.atMs);
    return checked;
}

// What a history answers for host over the whole fixture's time.
std::vector<HistorySample> readBack(HostHistory &history, const QString &host)
{
    QSignalSpy answered(&history, &HostHistory::samplesRead); // recorded on the history's thread
    const int ticket = history.read(host, 0, kStart * 2);
    history.waitUntilDone();
    if (answered.size() != 1 || answered.first().at(0).toInt() != ticket)
        return {};
    return answered.first().at(2).value<std::vector<HistorySample>>();
}

} // namespace

class VantryHistoryTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString path() const { return folder_.filePath(QStringLiteral("state/Quorvel/history.sqlite")); }

private slots:
    void init() { QDir(QFileInfo(path()).absolutePath()).removeRecursively(); }

    void defaultPathFollowsXdgStateHome()
    {
        qputenv("XDG_STATE_HOME", "/tmp/state-here");
        QCOMPARE(defaultHistoryPath(), QStringLiteral("/tmp/state-here/Quorvel/Vantry history.sqlite"));
        qputenv("XDG_STATE_HOME", "relative/is/ignored");
        QVERIFY(defaultHistoryPath().endsWith(QStringLiteral("/.local/state/Quorvel/Vantry history.sqlite")));
        qunsetenv("XDG_STATE_HOME");
    }

    // Gathered results are written in batches, and a later run reads them back.
    void writtenAndReadBackAfterRestart()
    {
        const std::vector<HistorySample> first{sample(kStart, Alive, 1500), sample(kStart + kMinute, NoAnswer),
                                               sample(kStart + 2 * kMinute, UnknownHost),
                                               sample(kStart + 3 * kMinute, Alive, 250000)};
        {
            HostHistory history(path(), {}, 3600000); // the timer never fires here: only the batch limit and the end
            for (const HistorySample &entry : first)
                history.record(result(QStringLiteral("srv.lab.test"), entry));
            history.record(result(QStringLiteral("other"), sample(kStart, Alive, 10)));
            // What is still gathered counts in a read.
            QCOMPARE(readBack(history, QStringLiteral("srv.lab.test")), first);
            history.record(result(QStringLiteral("srv.lab.test"), sample(kStart + 4 * kMinute, Alive, 900)));
        }
        QVERIFY(QFile::exists(path()));
        HostHistory again(path());
        std::vector<HistorySample> expected = first;
        expected.push_back(sample(kStart + 4 * kMinute, Alive, 900));
        QCOMPARE(readBack(again, QStringLiteral("srv.lab.test")), expected);
        QCOMPARE(readBack(again, QStringLiteral("other")).size(), size_t(1));
        QVERIFY(readBack(again, QStringLiteral("never.checked")).empty());
    }

    void bounded_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("stepMs");
        QTest::addColumn<int>("kept");
        // Limits: an hour, or 50 samples; whichever keeps fewer wins.
        QTest::newRow("by count") << 120 << 10 * 1000LL << 50;
        QTest::newRow("by age") << 30 << 5 * kMinute << 13; // samples at 0..145 min: the last hour holds 13
        QTest::newRow("within both") << 20 << kMinute << 20;
    }
    void bounded()
    {
        QFETCH(int, count);
        QFETCH(qint64, stepMs);
        QFETCH(int, kept);
        HistoryStore store(path(), HistoryLimits{60 * kMinute, 50});
        QCOMPARE(store.open(), HistoryTrouble::None);
        for (int batch = 0; batch < 2; ++batch) { // bounds hold across batches
            std::vector<HostSample> samples;
            for (int i = batch * count / 2; i < (batch + 1) * count / 2; ++i)
                samples.push_back({QStringLiteral("h"), sample(kStart + i * stepMs, Alive, 1000)});
            QCOMPARE(store.append(samples), HistoryTrouble::None);
        }
        const std::vector<HistorySample> left = store.samples(QStringLiteral("h"), 0, kStart * 2);
        QCOMPARE(int(left.size()), kept);
        QCOMPARE(left.back().atMs, kStart + (count - 1) * stepMs); // the newest stay
    }

    // A file that is not a database (or fails its check) is renamed, never
    // overwritten, and a new one takes the results.
    void damagedFileSetAside()
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        const QByteArray garbage(8192, '\x5a');
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        HostHistory history(path());
        history.waitUntilDone();
        const QFileInfo file(path());
        const QStringList aside = file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(file.dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
        history.record(result(QStringLiteral("h"), sample(kStart, Alive, 5)));
        QCOMPARE(readBack(history, QStringLiteral("h")).size(), size_t(1));
    }

    // A file another program holds locked is busy, not damaged: kept, with
    // every sample, which goes in once the lock is gone.
    void lockedFileIsKept()
    {
        const QString host = QStringLiteral("h");
        {
            HostHistory first(path());
            first.record(result(host, sample(kStart, Alive, 5)));
        }
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(path());
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        QVERIFY(lock.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(lock.exec(QStringLiteral("DELETE FROM samples WHERE 0")));

        HistoryLimits limits;
        limits.busyTimeoutMs = 50;
        HostHistory second(path(), limits);
        QSignalSpy setAside(&second, &HostHistory::fileSetAside);
        QSignalSpy trouble(&second, &HostHistory::writeTrouble);
        second.record(result(host, sample(kStart + kMinute, Alive, 6)));
        second.flush();
        QCOMPARE(readBack(second, host).size(), size_t(1)); // what waits counts

        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        lock.finish();
        locker.close();
        second.flush();
        QCOMPARE(readBack(second, host).size(), size_t(2));
        QCoreApplication::processEvents();
        QCOMPARE(setAside.size(), 0);
        QCOMPARE(trouble.size(), 0); // a lock passes: nothing to say
        const QFileInfo file(path());
        QVERIFY(file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files).isEmpty());
    }

    // A full disk is said once; the file is kept, the samples wait and go in
    // when there is room again.
    void fullDiskSaidOnceAndSamplesKept()
    {
        if (!mountsAreOurs)
            QSKIP("needs root for a small file system of its own");
        const QString disk = folder_.filePath(QStringLiteral("small"));
        QDir().mkpath(disk);
        QVERIFY(mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=4m") == 0);
        const QString file = disk + QStringLiteral("/history.sqlite");
        const QString host = QStringLiteral("h");
        {
            HostHistory history(file);
            history.record(result(host, sample(kStart, Alive, 5)));
        }
        const qint64 healthySize = QFileInfo(file).size();
        // Fill what is left of the disk.
        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        {
            HostHistory history(file);
            QSignalSpy trouble(&history, &HostHistory::writeTrouble);
            for (int i = 1; i <= 3000; ++i)
                history.record(result(host, sample(kStart + i * kMinute, Alive, 5)));
            history.flush();
            history.flush();
            history.waitUntilDone();
            QCoreApplication::processEvents();
            QCOMPARE(trouble.size(), 1);
            QVERIFY2(trouble.first().first().toString().contains(QLatin1String("No space left on device")),
                     qPrintable(trouble.first().first().toString()));
            QVERIFY(readBack(history, host).size() >= size_t(3000)); // the waiting ones count
            QVERIFY(QFileInfo(file).size() >= healthySize);

            filler.close();
            filler.remove();
            history.flush();
            QCOMPARE(readBack(history, host).size(), size_t(3001));
        }
        HostHistory reopened(file);
        QCOMPARE(readBack(reopened, host).size(), size_t(3001));
        const QStringList aside = QDir(disk).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
        umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        QVERIFY(aside.isEmpty());
    }

    void removedHostForgotten()
    {
        HostHistory history(path());
        for (const char *host : {"keep", "gone"})
            history.record(result(QLatin1String(host), sample(kStart, Alive, 5)));
        history.keepOnly({QStringLiteral("keep")});
        QVERIFY(readBack(history, QStringLiteral("gone")).empty());
        QCOMPARE(readBack(history, QStringLiteral("keep")).size(), size_t(1));
    }

    // The graph's buckets: median, fastest and slowest of the answered checks,
    // failures counted, samples outside the span left out.
    void buckets()
    {
        const std::vector<HistorySample> samples{
            sample(kStart - kMinute, Alive, 99000), // before the span
            sample(kStart, Alive, 1000),
            sample(kStart + 10000, Alive, 3000), // bucket 0
            sample(kStart + 20000, Alive, 2000),
            sample(kStart + 30000, NoAnswer),
            sample(kStart + kMinute, Alive, 4000),
            sample(kStart + kMinute + 1, Alive, 6000), // bucket 1
            sample(kStart + 3 * kMinute, UnknownHost), // bucket 3
        };
        const std::vector<HistoryBucket> buckets = historyBuckets(samples, kStart, kStart + 4 * kMinute, 4);
        QCOMPARE(buckets.size(), size_t(4));
        QCOMPARE(buckets[0].checks, 4);
        QCOMPARE(buckets[0].failures, 1);
        QCOMPARE(*buckets[0].minMs, 1.0);
        QCOMPARE(*buckets[0].medianMs, 2.0);
        QCOMPARE(*buckets[0].maxMs, 3.0);
        QCOMPARE(*buckets[1].medianMs, 5.0); // an even count: the middle two averaged
        QCOMPARE(buckets[2].checks, 0);
        QVERIFY(!buckets[2].medianMs);
        QCOMPARE(buckets[3].failures, 1);
        QVERIFY(!buckets[3].medianMs);
        QCOMPARE(buckets[1].startMs, kStart + kMinute);
        QCOMPARE(*availabilityPercent({samples.begin() + 1, samples.end()}), 100.0 * 5 / 7);
        QVERIFY(!availabilityPercent({}));
    }
};

// As root, the test takes a mount namespace of its own, so the small file
// system it mounts is seen by nobody else.
int main(int argc, char *argv[])
{
    mountsAreOurs =
        geteuid() == 0 && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    VantryHistoryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "vantry_history_test.moc"

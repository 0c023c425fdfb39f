// Vantry's history of checks without any window: the file written in
// batches and read back after a restart, its bounds, the roll-ups that keep
// it for two years, a first version's file, a damaged file set aside,
// removed hosts forgotten, and the buckets the graph draws.
#include "historybuckets.h"
#include "historyrow.h"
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

std::vector<HistoryBucket> asRows(const std::vector<HistorySample> &samples)
{
    std::vector<HistoryBucket> rows;
    for (const HistorySample &entry : samples)
        rows.push_back(checkBucket(entry));
    return rows;
}

// What a history answers for host over the whole fixture's time, each check.
std::vector<HistoryBucket> readBack(HostHistory &history, const QString &host)
{
    QSignalSpy answered(&history, &HostHistory::rowsRead); // recorded on the history's thread
    const int ticket = history.read(host, 0, kStart * 2, 0);
    history.waitUntilDone();
    if (answered.size() != 1 || answered.first().at(0).toInt() != ticket)
        return {};
    return answered.first().at(2).value<std::vector<HistoryBucket>>();
}

// The widths of a host's rows, oldest first, from a store's answer.
QList<qint64> widths(const std::vector<HistoryBucket> &rows)
{
    QList<qint64> found;
    for (const HistoryBucket &row : rows)
        found << row.widthMs;
    return found;
}

constexpr qint64 kFiveMinutes = 5 * kMinute;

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
            QCOMPARE(readBack(history, QStringLiteral("srv.lab.test")), asRows(first));
            // A check of several echoes keeps its spread and its loss.
            HostResult several = result(QStringLiteral("srv.lab.test"), sample(kStart + 4 * kMinute, Degraded, 900));
            several.answeredUs = {1200, 700, 900};
            several.lossPercent = 40;
            history.record(several);
        }
        QVERIFY(QFile::exists(path()));
        HostHistory again(path());
        std::vector<HistorySample> expected = first;
        HistorySample spread = sample(kStart + 4 * kMinute, Degraded, 900);
        spread.fastestUs = 700;
        spread.slowestUs = 1200;
        spread.lossPercent = 40;
        expected.push_back(spread);
        QCOMPARE(readBack(again, QStringLiteral("srv.lab.test")), asRows(expected));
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
        const std::vector<HistoryBucket> rows = store.rows(QStringLiteral("h"), 0, kStart * 2, 0);
        const auto left =
            std::count_if(rows.begin(), rows.end(), [](const HistoryBucket &row) { return !row.widthMs; });
        QCOMPARE(int(left), kept);
        QCOMPARE(rows.back().startMs, kStart + (count - 1) * stepMs); // the newest stay
    }

    // Checks on both sides of a bucket's edge fall in their own buckets, at
    // every level; a later batch's checks join the bucket already stored.
    void rolledUpAcrossBucketEdges()
    {
        HistoryStore store(path(), HistoryLimits{});
        QCOMPARE(store.open(), HistoryTrouble::None);
        const qint64 edge = kStart - kStart % (12 * kHourMs); // an edge at every level
        const auto check = [](qint64 at, HostStatus status, uint32_t medianUs, double loss) {
            HistorySample made = sample(at, status, medianUs);
            made.fastestUs = medianUs / 2;
            made.slowestUs = medianUs * 2;
            made.lossPercent = loss;
            return made;
        };
        const QString host = QStringLiteral("h");
        QCOMPARE(store.append({{host, check(edge - 1, Alive, 4000, 0)}, {host, check(edge, Alive, 1000, 0)}}),
                 HistoryTrouble::None);
        QCOMPARE(store.append({{host, check(edge + kMinute, Degraded, 3000, 40)},
                               {host, check(edge + 2 * kMinute, Degraded, 2000, 20)},
                               {host, sample(edge + 3 * kMinute, NoAnswer)}}),
                 HistoryTrouble::None);
        for (const qint64 width : {kFiveMinutes, kHourMs, 12 * kHourMs}) {
            const std::vector<HistoryBucket> rows = store.rows(host, 0, kStart * 2, width);
            QCOMPARE(widths(rows), (QList<qint64>{width, width}));
            QCOMPARE(rows[0].startMs, edge - width);
            QCOMPARE(rows[0].checks, 1);
            QCOMPARE(*rows[0].medianMs, 4.0);
            const HistoryBucket &after = rows[1];
            QCOMPARE(after.startMs, edge);
            QCOMPARE(after.checks, 4);
            QCOMPARE(after.failures, 1);
            QCOMPARE(after.lossPercent, (0 + 40 + 20 + 100) / 4.0);
            QCOMPARE(*after.minMs, 0.5);
            QCOMPARE(*after.medianMs, 2.0); // of 1, 3 and 2 ms
            QCOMPARE(*after.maxMs, 6.0);
        }
    }

    // Checks are kept two days, then live on in five-minute buckets for two
    // weeks, hourly ones for six months and twelve-hour ones for two years,
    // each counted back from the host's newest check. A step of more than two
    // weeks is taken for a clock set wrong: nothing ages out by it until the
    // checks have stayed there a week.
    void keptLevelByLevel_data()
    {
        QTest::addColumn<int>("laterDays");
        QTest::addColumn<bool>("stayedAWeek");
        QTest::addColumn<qint64>("oldestWidth"); // of the rows left of the first check; 0: itself; -1: none left
        QTest::newRow("a day") << 1 << false << qint64(0);
        QTest::newRow("three days") << 3 << false << kFiveMinutes;
        QTest::newRow("three weeks") << 21 << false << qint64(0);
        QTest::newRow("three weeks, stayed") << 21 << true << kHourMs;
        QTest::newRow("a year, stayed") << 365 << true << 12 * kHourMs;
        QTest::newRow("three years") << 3 * 365 << false << qint64(0);
        QTest::newRow("three years, stayed") << 3 * 365 << true << qint64(-1);
    }
    void keptLevelByLevel()
    {
        QFETCH(int, laterDays);
        QFETCH(bool, stayedAWeek);
        QFETCH(qint64, oldestWidth);
        HistoryStore store(path(), HistoryLimits{});
        QCOMPARE(store.open(), HistoryTrouble::None);
        const QString host = QStringLiteral("h");
        QCOMPARE(store.append({{host, sample(kStart, Alive, 1000)}}), HistoryTrouble::None);
        qint64 later = kStart + laterDays * kDayMs;
        QCOMPARE(store.append({{host, sample(later, Alive, 2000)}}), HistoryTrouble::None);
        if (stayedAWeek) {
            later += 7 * kDayMs;
            QCOMPARE(store.append({{host, sample(later, Alive, 2000)}}), HistoryTrouble::None);
        }
        const std::vector<HistoryBucket> rows = store.rows(host, 0, later, 0);
        QCOMPARE(rows.back().startMs, later); // the newest check, as it is
        QCOMPARE(rows.back().widthMs, qint64(0));
        if (oldestWidth < 0) {
            QVERIFY(rows.front().startMs > kStart);
            return;
        }
        QCOMPARE(rows.front().widthMs, oldestWidth);
        QCOMPARE(rows.front().startMs, oldestWidth ? kStart - kStart % oldestWidth : kStart);
        QCOMPARE(*rows.front().medianMs, 1.0);
    }

    // Two years of history outlive checks made with the clock three years
    // ahead, and the clock coming back; the jump is said once.
    void clockJumpAheadKeepsHistory()
    {
        HistoryStore store(path(), HistoryLimits{});
        QCOMPARE(store.open(), HistoryTrouble::None);
        const QString host = QStringLiteral("h");
        for (int day = -700; day <= 0; day += 10) {
            std::vector<HostSample> batch;
            for (int hour = 0; hour < 24; hour += 6)
                batch.push_back({host, sample(kStart + day * kDayMs + hour * kHourMs, Alive, 1000)});
            QCOMPARE(store.append(batch), HistoryTrouble::None);
        }
        QVERIFY(!store.takeClockJump());
        const auto history = [&store, &host] { return store.rows(host, 0, kStart + 2 * kDayMs, 0); };
        const std::vector<HistoryBucket> before = history();
        QVERIFY(before.size() > 70);
        const qint64 ahead = kStart + 3 * 365 * kDayMs;
        for (const qint64 at : {ahead, ahead + kMinute, ahead + kDayMs})
            QCOMPARE(store.append({{host, sample(at, Alive, 900)}}), HistoryTrouble::None);
        QCOMPARE(history(), before);
        const std::optional<qint64> jump = store.takeClockJump();
        QVERIFY(jump);
        QCOMPARE(*jump, ahead - (kStart + 18 * kHourMs)); // from the last check before it
        QVERIFY(!store.takeClockJump());
        // The clock back where it was: nothing lost, and ageing out goes on from there.
        QCOMPARE(store.append({{host, sample(kStart + kDayMs, Alive, 1100)}}), HistoryTrouble::None);
        std::vector<HistoryBucket> after = history();
        QCOMPARE(after.back().startMs, kStart + kDayMs);
        after.pop_back();
        QCOMPARE(after, before);
        QVERIFY(!store.takeClockJump());
    }

    // A check made with the clock behind joins the buckets its time falls in,
    // even where the checks beside it have aged out.
    void checkBehindJoinsItsBuckets()
    {
        HistoryStore store(path(), HistoryLimits{});
        QCOMPARE(store.open(), HistoryTrouble::None);
        const QString host = QStringLiteral("h");
        const qint64 edge = kStart - kStart % (12 * kHourMs);
        QCOMPARE(store.append({{host, sample(edge, Alive, 1000)},
                               {host, sample(edge + kMinute, Alive, 1000)},
                               {host, sample(edge + 2 * kMinute, NoAnswer)}}),
                 HistoryTrouble::None);
        QCOMPARE(store.append({{host, sample(edge + 3 * kDayMs, Alive, 1000)}}), HistoryTrouble::None);
        QCOMPARE(store.append({{host, sample(edge + 3 * kMinute, Alive, 3000)}}), HistoryTrouble::None);
        for (const qint64 width : {kFiveMinutes, kHourMs, 12 * kHourMs}) {
            const HistoryBucket first = store.rows(host, 0, kStart * 2, width).front();
            QCOMPARE(first.startMs, edge);
            QCOMPARE(first.checks, 4);
            QCOMPARE(first.failures, 1);
            QCOMPARE(*first.maxMs, 3.0);
        }
    }

    // Through the history thread the jump is said once, in words.
    void clockJumpSaidOnce()
    {
        HostHistory history(path(), {}, 3600000);
        QSignalSpy said(&history, &HostHistory::writeTrouble);
        const QString host = QStringLiteral("h");
        history.record(result(host, sample(kStart, Alive, 5)));
        history.flush();
        for (int i = 0; i < 3; ++i) {
            history.record(result(host, sample(kStart + 400 * kDayMs + i * kMinute, Alive, 5)));
            history.flush();
        }
        history.waitUntilDone();
        QCoreApplication::processEvents();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(),
                 QStringLiteral("The clock is 400 day(s) ahead of the last check; the history is kept as it was "
                                "instead of aging out by it."));
    }

    // A file of the first version is taken over: its checks stay, gain
    // roll-ups, and outlive their two days there.
    void firstVersionFileTakenOver()
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            old.setDatabaseName(path());
            QVERIFY(old.open());
            QSqlQuery query(old);
            for (const char *statement :
                 {"CREATE TABLE hosts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
                  "CREATE TABLE samples (host INTEGER NOT NULL, at INTEGER NOT NULL, status INTEGER NOT NULL, "
                  "rtt INTEGER, PRIMARY KEY (host, at)) WITHOUT ROWID",
                  "INSERT INTO hosts VALUES (1, 'h')", "PRAGMA user_version=1"})
                QVERIFY2(query.exec(QLatin1String(statement)), qPrintable(query.lastError().text()));
            for (int day = 0; day < 10; ++day)
                QVERIFY(query.exec(QStringLiteral("INSERT INTO samples VALUES (1, %1, %2, 1500)")
                                       .arg(kStart + day * kDayMs)
                                       .arg(int(Alive))));
            old.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        HistoryStore store(path(), HistoryLimits{});
        QCOMPARE(store.open(), HistoryTrouble::None);
        const QString host = QStringLiteral("h");
        QCOMPARE(widths(store.rows(host, 0, kStart * 2, 0)), QList<qint64>(10, 0));
        QCOMPARE(store.rows(host, 0, kStart * 2, kHourMs).size(), size_t(10));
        QCOMPARE(store.append({{host, sample(kStart + 10 * kDayMs, Alive, 1000)}}), HistoryTrouble::None);
        const std::vector<HistoryBucket> rows = store.rows(host, 0, kStart * 2, 0);
        QCOMPARE(rows.size(), size_t(11));
        QCOMPARE(*rows.front().medianMs, 1.5);
        QCOMPARE(rows.front().widthMs, kFiveMinutes);
        HistoryStore again(path(), HistoryLimits{}); // opened again: nothing more to take over
        QCOMPARE(again.open(), HistoryTrouble::None);
        QCOMPARE(again.rows(host, 0, kStart * 2, 0), rows);
    }

    // A file that is not a database (or fails its check) is renamed, never
    // overwritten, and a new one takes the results; so is one a later version
    // wrote, said as such.
    void fileSetAside_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("damaged") << false << QStringLiteral(".damaged-*");
        QTest::newRow("newer version") << true << QStringLiteral(".newer-version-*");
    }
    void fileSetAside()
    {
        QFETCH(bool, newer);
        QFETCH(QString, suffix);
        QDir().mkpath(QFileInfo(path()).absolutePath());
        if (newer) {
            QSqlDatabase later = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("later"));
            later.setDatabaseName(path());
            QVERIFY(later.open());
            QVERIFY(QSqlQuery(later).exec(QStringLiteral("PRAGMA user_version=9")));
            later.close();
        } else {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, '\x5a'));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("later"));
        QFile original(path());
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray kept = original.readAll();
        original.close();
        HostHistory history(path());
        QSignalSpy setAside(&history, &HostHistory::fileSetAside);
        history.waitUntilDone();
        QVERIFY(setAside.wait(1000) || !setAside.isEmpty());
        QCOMPARE(setAside.first().at(1).toBool(), newer);
        const QFileInfo file(path());
        const QStringList aside = file.dir().entryList({file.fileName() + suffix}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(setAside.first().at(0).toString(), file.dir().filePath(aside.first()));
        QFile moved(file.dir().filePath(aside.first()));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), kept);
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
            for (int i = 1; i <= 3000; ++i) // within the two days that keep each check
                history.record(result(host, sample(kStart + i * kMinute / 2, Alive, 5)));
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
    // A row with a median but no bounds (damaged, or from an older program)
    // merges as having none, never as garbage.
    void rowWithoutBoundsMerged()
    {
        HistoryBucket bare;
        bare.checks = 1;
        bare.medianMs = 2.0;
        HistoryBucket whole = bare;
        whole.medianMs = 4.0;
        whole.minMs = 3.0;
        whole.maxMs = 5.0;
        const HistoryRows rows{bare, whole};
        const HistoryBucket merged = mergedBucket(rows.begin(), rows.end(), kStart, kHourMs);
        QCOMPARE(merged.checks, 2);
        QCOMPARE(*merged.medianMs, 3.0);
        QCOMPARE(*merged.minMs, 3.0);
        QCOMPARE(*merged.maxMs, 5.0);
        const HistoryRows alone{bare};
        const HistoryBucket single = mergedBucket(alone.begin(), alone.end(), kStart, kHourMs);
        QVERIFY(!single.minMs && !single.maxMs);
    }

    void buckets()
    {
        const std::vector<HistoryBucket> samples = asRows({
            sample(kStart - kMinute, Alive, 99000),                           // before the span
            sample(kStart, Alive, 1000), sample(kStart + 10000, Alive, 3000), // bucket 0
            sample(kStart + 20000, Alive, 2000), sample(kStart + 30000, NoAnswer),
            sample(kStart + kMinute, Alive, 4000), sample(kStart + kMinute + 1, Alive, 6000), // bucket 1
            sample(kStart + 3 * kMinute, UnknownHost),                                        // bucket 3
        });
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
        QCOMPARE(*availabilityPercent(mergedBucket(samples.begin() + 1, samples.end(), kStart, 0)), 100.0 * 5 / 7);
        QVERIFY(!availabilityPercent(HistoryBucket()));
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

#include "historystore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int kSchemaVersion = 2;

// Hosts by number, so a sample is a few bytes; the samples table is its own
// index on (host, time), the roll-ups on (host, width, start). Round trips in
// microseconds.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS hosts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS samples (host INTEGER NOT NULL, at INTEGER NOT NULL, status INTEGER NOT NULL, "
    "rtt INTEGER, rtt_min INTEGER, rtt_max INTEGER, loss REAL, PRIMARY KEY (host, at)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS rollups (host INTEGER NOT NULL, width INTEGER NOT NULL, start INTEGER NOT NULL, "
    "checks INTEGER NOT NULL, failures INTEGER NOT NULL, loss REAL NOT NULL, rtt_min INTEGER, rtt_median INTEGER, "
    "rtt_max INTEGER, PRIMARY KEY (host, width, start)) WITHOUT ROWID",
    // Each host's clock as the history trusts it; older programs ignore it.
    "CREATE TABLE IF NOT EXISTS clocks (host INTEGER PRIMARY KEY, trusted INTEGER NOT NULL, jumped_since INTEGER)",
};

// What the first version lacked: each check's spread and loss, and the roll-ups.
const char *const kFromVersion1[] = {
    "ALTER TABLE samples ADD COLUMN rtt_min INTEGER",
    "ALTER TABLE samples ADD COLUMN rtt_max INTEGER",
    "ALTER TABLE samples ADD COLUMN loss REAL",
};

// A check further ahead of the trusted clock than this is taken for a clock
// set wrong, not for time gone by: nothing ages out by it...
constexpr qint64 kPlausibleStepMs = kRollUpLevels.front().keptMs;
// ...unless the checks stay that far ahead this long.
constexpr qint64 kJumpBelievedAfterMs = 7 * kDayMs;

// Less room than this where the file lives counts as a full disk.
constexpr qint64 kNearlyFullBytes = 256 * 1024;

// SQLite's primary result codes, as the driver gives them. A full disk can
// also show as an I/O error (growing the shared-memory file, say), or come
// without a code (a failed commit): then the room left where the file lives
// tells.
HistoryTrouble troubleOf(const QSqlError &error, const QString &path)
{
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return HistoryTrouble::Busy;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return HistoryTrouble::Damaged;
    case 13: // SQLITE_FULL
        return HistoryTrouble::NoSpace;
    default: break;
    }
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.bytesAvailable() < kNearlyFullBytes ? HistoryTrouble::NoSpace
                                                                            : HistoryTrouble::Other;
}

QVariant orNull(const std::optional<uint32_t> &us)
{
    return us ? QVariant(qint64(*us)) : QVariant();
}

QVariant msAsUs(const std::optional<double> &ms)
{
    return ms ? QVariant(qint64(std::llround(*ms * 1000))) : QVariant();
}

std::optional<double> usAsMs(const QVariant &us)
{
    return us.isNull() ? std::nullopt : std::optional<double>(us.toLongLong() / 1000.0);
}

std::optional<uint32_t> storedUs(const QVariant &us)
{
    return us.isNull() ? std::nullopt : std::optional<uint32_t>(uint32_t(us.toLongLong()));
}

qint64 bucketStart(qint64 atMs, qint64 widthMs)
{
    return atMs - ((atMs % widthMs) + widthMs) % widthMs;
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vantry-history-%1").arg(++counter);
}

} // namespace

QString defaultHistoryPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quorvel/Vantry history.sqlite");
}

HistoryStore::HistoryStore(QString path, HistoryLimits limits)
    : path_(std::move(path)), limits_(limits), connection_(nextConnectionName())
{
}

HistoryStore::~HistoryStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

HistoryTrouble HistoryStore::open()
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const HistoryTrouble trouble = openFile();
    return trouble == HistoryTrouble::Damaged || trouble == HistoryTrouble::Newer ? startAgain(trouble) : trouble;
}

bool HistoryStore::isOpen() const
{
    return QSqlDatabase::database(connection_, false).isOpen();
}

HistoryTrouble HistoryStore::openFile()
{
    hostIds_.clear();
    QSqlDatabase db = QSqlDatabase::contains(connection_)
        ? QSqlDatabase::database(connection_, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(limits_.busyTimeoutMs));
    if (!db.open())
        return troubleOf(db.lastError(), path_);
    QSqlQuery query(db);
    const auto failed = [&db, &query](HistoryTrouble trouble) {
        db.close();
        return trouble;
    };
    // A damaged file says so here, before anything is written to it.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return failed(troubleOf(query.lastError(), path_));
    if (query.value(0).toString() != QLatin1String("ok"))
        return failed(HistoryTrouble::Damaged);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(troubleOf(query.lastError(), path_));
    const int version = query.value(0).toInt();
    // Not ours, or from a later program: kept aside, not overwritten.
    if (version > kSchemaVersion)
        return failed(HistoryTrouble::Newer);
    if (version != 0 && version != 1 && version != kSchemaVersion)
        return failed(HistoryTrouble::Damaged);
    for (const QString &statement :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL")})
        if (!query.exec(statement))
            return failed(troubleOf(query.lastError(), path_));
    if (!db.transaction())
        return failed(troubleOf(db.lastError(), path_));
    const QSqlError error = version == 1 ? fromVersion1() : makeSchema();
    if (error.isValid() || !db.commit()) {
        const HistoryTrouble trouble = troubleOf(error.isValid() ? error : db.lastError(), path_);
        db.rollback();
        return failed(trouble);
    }
    return HistoryTrouble::None;
}

QSqlError HistoryStore::makeSchema()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    for (const char *statement : kSchema)
        if (!query.exec(QLatin1String(statement)))
            return query.lastError();
    return query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)) ? QSqlError() : query.lastError();
}

// The checks a first version kept are rolled up once, so its history is not
// lost when the checks age out.
QSqlError HistoryStore::fromVersion1()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    for (const char *statement : kFromVersion1)
        if (!query.exec(QLatin1String(statement)))
            return query.lastError();
    if (const QSqlError error = makeSchema(); error.isValid())
        return error;
    if (!query.exec(QStringLiteral("SELECT host, MIN(at), MAX(at) FROM samples GROUP BY host")))
        return query.lastError();
    std::vector<std::array<qint64, 3>> spans;
    while (query.next())
        spans.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong()});
    for (const auto &[id, oldest, newest] : spans)
        if (const QSqlError error = rollUp(id, oldest, newest, {}); error.isValid())
            return error;
    return {};
}

HistoryTrouble HistoryStore::startAgain(HistoryTrouble why)
{
    setAside(why);
    return openFile();
}

void HistoryStore::setAside(HistoryTrouble why)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    setAsideNewer_ = why == HistoryTrouble::Newer;
    setAside_ = path_ + (setAsideNewer_ ? QStringLiteral(".newer-version-") : QStringLiteral(".damaged-")) + stamp;
    QFile::rename(path_, setAside_);
    for (const char *suffix : {"-wal", "-shm"})
        QFile::rename(path_ + QLatin1String(suffix), setAside_ + QLatin1String(suffix));
}

std::optional<qint64> HistoryStore::storedHostId(const QString &host) const
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT id FROM hosts WHERE name = ?"));
    query.addBindValue(host);
    if (query.exec() && query.next())
        return query.value(0).toLongLong();
    return std::nullopt;
}

std::optional<qint64> HistoryStore::hostId(const QString &host, QSqlError &error)
{
    if (const auto known = hostIds_.constFind(host); known != hostIds_.constEnd())
        return *known;
    if (const auto stored = storedHostId(host))
        return hostIds_[host] = *stored;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT INTO hosts (name) VALUES (?)"));
    query.addBindValue(host);
    if (!query.exec()) {
        error = query.lastError();
        return std::nullopt;
    }
    return hostIds_[host] = query.lastInsertId().toLongLong();
}

HistoryTrouble HistoryStore::append(const std::vector<HostSample> &samples)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen())
        return HistoryTrouble::Other;
    if (!db.transaction())
        return troubleOf(db.lastError(), path_);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO samples (host, at, status, rtt, rtt_min, rtt_max, loss) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    std::map<qint64, std::vector<HistorySample>> written; // by host id
    QSqlError error;
    for (const HostSample &entry : samples) {
        const std::optional<qint64> id = hostId(entry.host, error);
        if (!id)
            break;
        insert.addBindValue(*id);
        insert.addBindValue(entry.sample.atMs);
        insert.addBindValue(static_cast<int>(entry.sample.status));
        insert.addBindValue(orNull(entry.sample.roundTripUs));
        insert.addBindValue(orNull(entry.sample.fastestUs));
        insert.addBindValue(orNull(entry.sample.slowestUs));
        insert.addBindValue(entry.sample.lossPercent ? QVariant(*entry.sample.lossPercent) : QVariant());
        if (!insert.exec()) {
            error = insert.lastError();
            break;
        }
        written[*id].push_back(entry.sample);
    }
    std::optional<qint64> jump;
    for (auto it = written.begin(); !error.isValid() && it != written.end(); ++it) {
        const auto [oldest, newest] =
            std::minmax_element(it->second.begin(), it->second.end(),
                                [](const HistorySample &a, const HistorySample &b) { return a.atMs < b.atMs; });
        error = rollUp(it->first, oldest->atMs, newest->atMs, it->second);
        if (!error.isValid())
            error = bound(it->first, oldest->atMs, newest->atMs, jump);
    }
    if (!error.isValid() && !db.commit())
        error = db.lastError();
    if (!error.isValid()) {
        if (jump)
            clockJumpMs_ = std::max(clockJumpMs_.value_or(0), *jump);
        return HistoryTrouble::None;
    }
    db.rollback();
    hostIds_.clear(); // ids made in the transaction are gone with it
    return troubleOf(error, path_);
}

std::optional<qint64> HistoryStore::takeClockJump()
{
    return std::exchange(clockJumpMs_, std::nullopt);
}

HistoryStore::HostClock HistoryStore::storedClock(qint64 id, qint64 oldestMs, qint64 newestMs) const
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT trusted, jumped_since FROM clocks WHERE host = ?"));
    query.addBindValue(id);
    if (query.exec() && query.next()) {
        HostClock clock{query.value(0).toLongLong(), std::nullopt};
        if (!query.value(1).isNull())
            clock.jumpedSinceMs = query.value(1).toLongLong();
        return clock;
    }
    // A file from before clocks were kept: the newest check before these.
    query.prepare(QStringLiteral("SELECT MAX(at) FROM samples WHERE host = ? AND at < ?"));
    query.addBindValue(id);
    query.addBindValue(oldestMs);
    if (query.exec() && query.next() && !query.value(0).isNull())
        return {query.value(0).toLongLong(), std::nullopt};
    return {newestMs, std::nullopt};
}

// The clock after checks up to newestMs: it follows them unless they are
// implausibly far ahead, and believes such a jump once it has lasted.
HistoryStore::HostClock HistoryStore::movedClock(HostClock clock, qint64 newestMs, std::optional<qint64> &jump)
{
    const qint64 step = newestMs - clock.trustedMs;
    if (step <= kPlausibleStepMs)
        return {std::max(clock.trustedMs, newestMs), std::nullopt};
    if (!clock.jumpedSinceMs || newestMs < *clock.jumpedSinceMs) {
        jump = step;
        return {clock.trustedMs, newestMs};
    }
    if (newestMs - *clock.jumpedSinceMs >= kJumpBelievedAfterMs)
        return {newestMs, std::nullopt};
    return clock;
}

QSqlError HistoryStore::bound(qint64 id, qint64 oldestMs, qint64 newestMs, std::optional<qint64> &jump)
{
    const HostClock before = storedClock(id, oldestMs, newestMs);
    const HostClock clock = movedClock(before, newestMs, jump);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO clocks (host, trusted, jumped_since) VALUES (?, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(clock.trustedMs);
    query.addBindValue(clock.jumpedSinceMs ? QVariant(*clock.jumpedSinceMs) : QVariant());
    if (!query.exec())
        return query.lastError();
    // Rows age out by the check's own clock only when it moved on plausibly
    // (or a jump has lasted); a clock behind ages out nothing new.
    const qint64 step = newestMs - before.trustedMs;
    const bool believed = before.jumpedSinceMs && !clock.jumpedSinceMs && step > kPlausibleStepMs;
    const qint64 agedFrom = believed || (step >= 0 && step <= kPlausibleStepMs) ? newestMs : before.trustedMs;
    const auto keptFrom = [agedFrom](qint64 keptMs) { return agedFrom - keptMs; };
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at < ?"));
    query.addBindValue(id);
    query.addBindValue(keptFrom(limits_.maxAgeMs));
    if (!query.exec())
        return query.lastError();
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at <= (SELECT at FROM samples WHERE host = ? "
                                 "ORDER BY at DESC LIMIT 1 OFFSET ?)"));
    query.addBindValue(id);
    query.addBindValue(id);
    query.addBindValue(limits_.maxSamples);
    if (!query.exec())
        return query.lastError();
    query.prepare(QStringLiteral("DELETE FROM rollups WHERE host = ? AND width = ? AND start < ?"));
    for (const RollUpLevel &level : kRollUpLevels) {
        query.addBindValue(id);
        query.addBindValue(level.widthMs);
        query.addBindValue(keptFrom(level.keptMs));
        if (!query.exec())
            return query.lastError();
    }
    return {};
}

// Each level's buckets that hold checks from fromMs to toMs made again from
// the level below, finest first. Where the level below has already aged out
// part of a bucket (a check made with the clock behind), the newcomers are
// added to the bucket as stored instead.
QSqlError HistoryStore::rollUp(qint64 id, qint64 fromMs, qint64 toMs, const std::vector<HistorySample> &newcomers)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery write(db);
    write.prepare(QStringLiteral("INSERT OR REPLACE INTO rollups (host, width, start, checks, failures, loss, "
                                 "rtt_min, rtt_median, rtt_max) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    qint64 sourceWidth = 0;
    for (const RollUpLevel &level : kRollUpLevels) {
        const qint64 first = bucketStart(fromMs, level.widthMs);
        const std::vector<HistoryBucket> parts =
            storedRows(id, sourceWidth, first, bucketStart(toMs, level.widthMs) + level.widthMs - 1);
        for (auto begin = parts.begin(); begin != parts.end();) {
            const qint64 start = bucketStart(begin->startMs, level.widthMs);
            const auto end = std::find_if(begin, parts.end(), [start, &level](const HistoryBucket &part) {
                return part.startMs >= start + level.widthMs;
            });
            const HistoryBucket bucket =
                rolledUp(id, level.widthMs, mergedBucket(begin, end, start, level.widthMs), newcomers);
            for (const QVariant &value :
                 {QVariant(id), QVariant(level.widthMs), QVariant(start), QVariant(bucket.checks),
                  QVariant(bucket.failures), QVariant(bucket.lossPercent), msAsUs(bucket.minMs),
                  msAsUs(bucket.medianMs), msAsUs(bucket.maxMs)})
                write.addBindValue(value);
            if (!write.exec())
                return write.lastError();
            begin = end;
        }
        sourceWidth = level.widthMs;
    }
    return {};
}

// A bucket made again from the level below, unless that holds fewer checks
// than the stored bucket and the newcomers together: then those two merged.
HistoryBucket HistoryStore::rolledUp(qint64 id, qint64 widthMs, const HistoryBucket &remade,
                                     const std::vector<HistorySample> &newcomers) const
{
    HistoryRows kept = storedRows(id, widthMs, remade.startMs, remade.startMs);
    int expected = kept.empty() ? 0 : kept.front().checks;
    for (const HistorySample &sample : newcomers)
        if (bucketStart(sample.atMs, widthMs) == remade.startMs) {
            kept.push_back(checkBucket(sample));
            ++expected;
        }
    if (remade.checks >= expected)
        return remade;
    return mergedBucket(kept.begin(), kept.end(), remade.startMs, widthMs);
}

std::vector<HistoryBucket> HistoryStore::storedRows(qint64 id, qint64 widthMs, qint64 fromMs, qint64 toMs) const
{
    std::vector<HistoryBucket> found;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (widthMs == 0) {
        query.prepare(QStringLiteral("SELECT at, status, rtt, rtt_min, rtt_max, loss FROM samples "
                                     "WHERE host = ? AND at BETWEEN ? AND ? ORDER BY at"));
    } else {
        query.prepare(QStringLiteral("SELECT start, checks, failures, loss, rtt_min, rtt_median, rtt_max FROM "
                                     "rollups WHERE host = ? AND width = ? AND start BETWEEN ? AND ? ORDER BY start"));
    }
    query.addBindValue(id);
    if (widthMs != 0)
        query.addBindValue(widthMs);
    query.addBindValue(fromMs);
    query.addBindValue(toMs);
    if (!query.exec())
        return found;
    while (query.next()) {
        if (widthMs == 0) {
            HistorySample sample;
            sample.atMs = query.value(0).toLongLong();
            sample.status = static_cast<HostStatus>(query.value(1).toUInt());
            sample.roundTripUs = storedUs(query.value(2));
            sample.fastestUs = storedUs(query.value(3));
            sample.slowestUs = storedUs(query.value(4));
            if (!query.value(5).isNull())
                sample.lossPercent = query.value(5).toDouble();
            found.push_back(checkBucket(sample));
            continue;
        }
        HistoryBucket bucket;
        bucket.startMs = query.value(0).toLongLong();
        bucket.widthMs = widthMs;
        bucket.checks = query.value(1).toInt();
        bucket.failures = query.value(2).toInt();
        bucket.lossPercent = query.value(3).toDouble();
        bucket.minMs = usAsMs(query.value(4));
        bucket.medianMs = usAsMs(query.value(5));
        bucket.maxMs = usAsMs(query.value(6));
        found.push_back(bucket);
    }
    return found;
}

std::vector<HistoryBucket> HistoryStore::rows(const QString &host, qint64 fromMs, qint64 toMs,
                                              qint64 finestWidthMs) const
{
    const std::optional<qint64> stored = storedHostId(host);
    if (!stored)
        return {};
    const qint64 id = *stored;
    std::vector<qint64> widths{0};
    for (const RollUpLevel &level : kRollUpLevels)
        widths.push_back(level.widthMs);
    // Finest first; each coarser level fills in only what lies before the
    // oldest row of the finer ones.
    std::vector<HistoryBucket> found;
    std::optional<qint64> finerFrom;
    for (const qint64 width : widths) {
        if (width < finestWidthMs)
            continue;
        std::vector<HistoryBucket> level = storedRows(id, width, fromMs, finerFrom ? *finerFrom - 1 : toMs);
        if (finerFrom)
            level.erase(std::remove_if(level.begin(), level.end(),
                                       [&finerFrom](const HistoryBucket &row) { return row.endMs() > *finerFrom; }),
                        level.end());
        if (level.empty())
            continue;
        finerFrom = level.front().startMs;
        found.insert(found.begin(), level.begin(), level.end());
    }
    return found;
}

bool HistoryStore::keepOnly(const QStringList &hosts)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen() || !db.transaction())
        return false;
    QSqlQuery query(db);
    std::vector<qint64> gone;
    query.exec(QStringLiteral("SELECT id, name FROM hosts"));
    while (query.next())
        if (!hosts.contains(query.value(1).toString()))
            gone.push_back(query.value(0).toLongLong());
    bool done = true;
    for (const qint64 id : gone)
        for (const char *statement : {"DELETE FROM samples WHERE host = ?", "DELETE FROM rollups WHERE host = ?",
                                      "DELETE FROM clocks WHERE host = ?", "DELETE FROM hosts WHERE id = ?"}) {
            query.prepare(QLatin1String(statement));
            query.addBindValue(id);
            done = done && query.exec();
        }
    if (!done) {
        db.rollback();
        return false;
    }
    for (auto it = hostIds_.begin(); it != hostIds_.end();)
        it = hosts.contains(it.key()) ? std::next(it) : hostIds_.erase(it);
    return db.commit();
}

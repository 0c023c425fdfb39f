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

#include <atomic>
#include <map>

namespace {

constexpr int kSchemaVersion = 1;

// Hosts by number, so a sample is a few bytes; the samples table is its own
// index on (host, time).
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS hosts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS samples (host INTEGER NOT NULL, at INTEGER NOT NULL, status INTEGER NOT NULL, "
    "rtt INTEGER, PRIMARY KEY (host, at)) WITHOUT ROWID",
};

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
    return trouble == HistoryTrouble::Damaged ? startAgain() : trouble;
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
    if (version != 0 && version != kSchemaVersion)
        return failed(HistoryTrouble::Damaged); // not ours, or from a later program: kept aside, not overwritten
    for (const QString &statement :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL")})
        if (!query.exec(statement))
            return failed(troubleOf(query.lastError(), path_));
    for (const char *statement : kSchema)
        if (!query.exec(QLatin1String(statement)))
            return failed(troubleOf(query.lastError(), path_));
    if (!query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)))
        return failed(troubleOf(query.lastError(), path_));
    return HistoryTrouble::None;
}

HistoryTrouble HistoryStore::startAgain()
{
    setAside();
    return openFile();
}

void HistoryStore::setAside()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    setAside_ = path_ + QStringLiteral(".damaged-") + stamp;
    QFile::rename(path_, setAside_);
    for (const char *suffix : {"-wal", "-shm"})
        QFile::rename(path_ + QLatin1String(suffix), setAside_ + QLatin1String(suffix));
}

std::optional<qint64> HistoryStore::hostId(const QString &host, QSqlError &error)
{
    if (const auto known = hostIds_.constFind(host); known != hostIds_.constEnd())
        return *known;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT id FROM hosts WHERE name = ?"));
    query.addBindValue(host);
    if (query.exec() && query.next())
        return hostIds_[host] = query.value(0).toLongLong();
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
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO samples (host, at, status, rtt) VALUES (?, ?, ?, ?)"));
    std::map<qint64, qint64> newest; // host id -> its newest sample
    QSqlError error;
    for (const HostSample &entry : samples) {
        const std::optional<qint64> id = hostId(entry.host, error);
        if (!id)
            break;
        insert.addBindValue(*id);
        insert.addBindValue(entry.sample.atMs);
        insert.addBindValue(static_cast<int>(entry.sample.status));
        insert.addBindValue(entry.sample.roundTripUs ? QVariant(qint64(*entry.sample.roundTripUs)) : QVariant());
        if (!insert.exec()) {
            error = insert.lastError();
            break;
        }
        qint64 &latest = newest[*id];
        latest = std::max(latest, entry.sample.atMs);
    }
    for (auto it = newest.begin(); !error.isValid() && it != newest.end(); ++it)
        error = bound(it->first, it->second);
    if (!error.isValid() && !db.commit())
        error = db.lastError();
    if (!error.isValid())
        return HistoryTrouble::None;
    db.rollback();
    hostIds_.clear(); // ids made in the transaction are gone with it
    return troubleOf(error, path_);
}

QSqlError HistoryStore::bound(qint64 id, qint64 newestMs)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at < ?"));
    query.addBindValue(id);
    query.addBindValue(newestMs - limits_.maxAgeMs);
    if (!query.exec())
        return query.lastError();
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at <= (SELECT at FROM samples WHERE host = ? "
                                 "ORDER BY at DESC LIMIT 1 OFFSET ?)"));
    query.addBindValue(id);
    query.addBindValue(id);
    query.addBindValue(limits_.maxSamples);
    return query.exec() ? QSqlError() : query.lastError();
}

std::vector<HistorySample> HistoryStore::samples(const QString &host, qint64 fromMs, qint64 toMs) const
{
    std::vector<HistorySample> found;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT s.at, s.status, s.rtt FROM samples s JOIN hosts h ON h.id = s.host "
                                 "WHERE h.name = ? AND s.at BETWEEN ? AND ? ORDER BY s.at"));
    query.addBindValue(host);
    query.addBindValue(fromMs);
    query.addBindValue(toMs);
    if (!query.exec())
        return found;
    while (query.next()) {
        HistorySample sample;
        sample.atMs = query.value(0).toLongLong();
        sample.status = static_cast<HostStatus>(query.value(1).toUInt());
        if (!query.value(2).isNull())
            sample.roundTripUs = static_cast<uint32_t>(query.value(2).toLongLong());
        found.push_back(sample);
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
        for (const char *statement : {"DELETE FROM samples WHERE host = ?", "DELETE FROM hosts WHERE id = ?"}) {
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

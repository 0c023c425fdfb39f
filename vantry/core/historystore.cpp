#include "historystore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

bool HistoryStore::open()
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return openFile() || setAsideAndStartAgain();
}

bool HistoryStore::reopen()
{
    QSqlDatabase::database(connection_, false).close();
    return open();
}

bool HistoryStore::openFile()
{
    hostIds_.clear();
    QSqlDatabase db = QSqlDatabase::contains(connection_)
        ? QSqlDatabase::database(connection_, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    // A damaged file says so here, before anything is written to it.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()
        || query.value(0).toString() != QLatin1String("ok"))
        return false;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return false;
    const int version = query.value(0).toInt();
    if (version != 0 && version != kSchemaVersion)
        return false; // not ours, or from a later program: kept aside, not overwritten
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    for (const char *statement : kSchema)
        if (!query.exec(QLatin1String(statement)))
            return false;
    return query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
}

bool HistoryStore::setAsideAndStartAgain()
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
    return openFile();
}

std::optional<qint64> HistoryStore::hostId(const QString &host)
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
    if (!query.exec())
        return std::nullopt;
    return hostIds_[host] = query.lastInsertId().toLongLong();
}

bool HistoryStore::append(const std::vector<HostSample> &samples)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen() || !db.transaction())
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO samples (host, at, status, rtt) VALUES (?, ?, ?, ?)"));
    std::map<qint64, qint64> newest; // host id -> its newest sample
    bool written = true;
    for (const HostSample &entry : samples) {
        const std::optional<qint64> id = hostId(entry.host);
        if (!id) {
            written = false;
            break;
        }
        insert.addBindValue(*id);
        insert.addBindValue(entry.sample.atMs);
        insert.addBindValue(static_cast<int>(entry.sample.status));
        insert.addBindValue(entry.sample.roundTripUs ? QVariant(qint64(*entry.sample.roundTripUs)) : QVariant());
        if (!insert.exec()) {
            written = false;
            break;
        }
        qint64 &latest = newest[*id];
        latest = std::max(latest, entry.sample.atMs);
    }
    for (auto it = newest.begin(); written && it != newest.end(); ++it)
        written = bound(it->first, it->second);
    if (!written) {
        db.rollback();
        hostIds_.clear(); // ids made in the transaction are gone with it
        return false;
    }
    return db.commit();
}

bool HistoryStore::bound(qint64 id, qint64 newestMs)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at < ?"));
    query.addBindValue(id);
    query.addBindValue(newestMs - limits_.maxAgeMs);
    if (!query.exec())
        return false;
    query.prepare(QStringLiteral("DELETE FROM samples WHERE host = ? AND at <= (SELECT at FROM samples WHERE host = ? "
                                 "ORDER BY at DESC LIMIT 1 OFFSET ?)"));
    query.addBindValue(id);
    query.addBindValue(id);
    query.addBindValue(limits_.maxSamples);
    return query.exec();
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

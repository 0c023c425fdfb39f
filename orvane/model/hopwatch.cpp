#include "hopwatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// Times in the table and the files: milliseconds with two decimals.
QString twoDecimals(double ms)
{
    return QString::number(ms, 'f', 2);
}

QString seenText(const HopWatch::Seen &seen, int sent, bool withShare)
{
    const QString address = seen.address.toString();
    if (!withShare || sent <= 0)
        return address;
    return QStringLiteral("%1 (%2%)").arg(address, QString::number(seen.count * 100.0 / sent, 'f', 0));
}

} // namespace

HopWatch::HopWatch(QObject *parent) : QAbstractTableModel(parent) {}

void HopWatch::start(const WatchHeader &header, int hops)
{
    beginResetModel();
    header_ = header;
    rows_.assign(size_t(std::max(hops, 0)), HopRow{});
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].hop = int(i) + 1;
    rounds_ = 0;
    events_.clear();
    eventCount_ = 0;
    endResetModel();
}

QString RouteEvent::text() const
{
    return QStringLiteral("%1 hop %2: %3 → %4")
        .arg(QDateTime::fromMSecsSinceEpoch(atMs).toString(QStringLiteral("HH:mm:ss")))
        .arg(hop)
        .arg(from.toString(), to.toString());
}

// Two rounds in a row from a new address make a change; one stray answer
// (or a silent round) does not.
void HopWatch::followRoute(HopRow &hop, const IpAddress &from, qint64 atMs)
{
    RouteState &route = hop.route;
    if (!route.settled || *route.settled == from) {
        route.settled = from;
        route.candidate.reset();
        return;
    }
    if (route.candidate != from) {
        route = {route.settled, from, atMs, atMs, 1};
        return;
    }
    if (atMs != route.candidateLastMs) {
        route.candidateLastMs = atMs;
        ++route.candidateRounds;
    }
    if (route.candidateRounds < 2)
        return;
    events_.push_back({route.candidateFirstMs, hop.hop, *route.settled, from});
    ++eventCount_;
    if (events_.size() > size_t(kEventsKept))
        events_.pop_front();
    route = {from, std::nullopt, 0, 0, 0};
}

void HopWatch::add(const std::vector<HopProbe> &probes)
{
    int last = -1;
    for (const HopProbe &probe : probes) {
        const int row = probe.hop - 1;
        if (row < 0 || row >= int(rows_.size()))
            continue;
        HopRow &hop = rows_[size_t(row)];
        if (probe.from && probe.roundTripUs) {
            hop.statistics.addAnswer(*probe.roundTripUs);
            auto seen = std::find_if(hop.seen.begin(), hop.seen.end(),
                                     [&](const Seen &entry) { return entry.address == *probe.from; });
            Seen entry = seen != hop.seen.end() ? *seen : Seen{*probe.from, probe.name, 0};
            if (seen != hop.seen.end())
                hop.seen.erase(seen);
            else
                keepRoomForOneMore(hop);
            ++entry.count;
            if (!probe.name.isEmpty())
                entry.name = probe.name;
            hop.seen.insert(hop.seen.begin(), entry);
            followRoute(hop, *probe.from, probe.atMs);
        } else {
            hop.statistics.addLoss();
        }
        hop.recent.push_back({probe.atMs, probe.from ? probe.roundTripUs : std::nullopt});
        while (!hop.recent.empty() && hop.recent.front().atMs < probe.atMs - kGraphWindowMs)
            hop.recent.pop_front();
        last = std::max(last, row);
    }
    // Rate limiting is judged against later hops, so earlier rows' marks may change too.
    if (last >= 0)
        emit dataChanged(index(0, 0), index(last, ColumnCount - 1));
}

// A hop answering from ever new addresses (a load balancer, a changing
// tunnel) keeps the most frequent few; the rest are a count.
void HopWatch::keepRoomForOneMore(HopRow &hop)
{
    if (hop.seen.size() < size_t(kAddressesKept))
        return;
    const auto rarest = std::min_element(hop.seen.begin(), hop.seen.end(),
                                         [](const Seen &a, const Seen &b) { return a.count < b.count; });
    hop.otherAnswers += rarest->count;
    hop.seen.erase(rarest);
}

double HopWatch::lossPercent(const RunStatistics &statistics)
{
    return statistics.sent() > 0 ? statistics.lost() * 100.0 / statistics.sent() : 0;
}

namespace {

// Whether a lost of n exceeds b lost of m by more than sampling noise: a
// one-sided two-proportion test at 99.9 %, so that a path's random loss
// is not taken for a router's limit however long the watch runs.
bool clearlyMoreLoss(qint64 a, qint64 n, qint64 b, qint64 m)
{
    if (n <= 0 || m <= 0)
        return false;
    const double pooled = double(a + b) / double(n + m);
    if (pooled <= 0 || pooled >= 1)
        return false;
    const double noise = std::sqrt(pooled * (1 - pooled) * (1.0 / double(n) + 1.0 / double(m)));
    constexpr double kOneSided999 = 3.0902;
    return (double(a) / double(n) - double(b) / double(m)) / noise > kOneSided999;
}

} // namespace

std::pair<qint64, qint64> HopWatch::laterLoss(int row) const
{
    qint64 lost = 0, sent = 0;
    // Hops that never answered say nothing of the path: silent routers.
    for (size_t later = size_t(row) + 1; later < rows_.size(); ++later)
        if (rows_[later].statistics.received() > 0) {
            lost += rows_[later].statistics.lost();
            sent += rows_[later].statistics.sent();
        }
    return {lost, sent};
}

bool HopWatch::rateLimited(int row) const
{
    const RunStatistics &statistics = rows_[size_t(row)].statistics;
    const auto [lost, sent] = laterLoss(row);
    return clearlyMoreLoss(statistics.lost(), statistics.sent(), lost, sent);
}

int HopWatch::firstRealLoss() const
{
    for (int row = 0; row < int(rows_.size()); ++row) {
        if (rows_[size_t(row)].statistics.lost() == 0 || rateLimited(row))
            continue;
        // Real loss goes on to the hops after it; the last hop's is real.
        const auto [lost, sent] = laterLoss(row);
        return sent == 0 || lost > 0 ? rows_[size_t(row)].hop : kNotEnoughRounds;
    }
    return 0;
}

QString HopWatch::lossSummary() const
{
    const int hop = firstRealLoss();
    const QString loss = hop == kNotEnoughRounds ? QStringLiteral("First hop with real loss: not enough rounds to tell")
        : hop                                    ? QStringLiteral("First hop with real loss: %1").arg(hop)
                                                 : QStringLiteral("No loss on the path");
    if (eventCount_ == 0)
        return loss;
    // Losses and round trips mix the routes before and after a change.
    return QStringLiteral("%1; the route changed %2 time(s), last at %3")
        .arg(loss)
        .arg(eventCount_)
        .arg(events_.back().text());
}

QString HopWatch::cellText(int row, int column) const
{
    const HopRow &hop = rows_[size_t(row)];
    const RunStatistics &statistics = hop.statistics;
    const bool answered = statistics.received() > 0;
    switch (column) {
    case Hop: return QString::number(hop.hop);
    case Host:
        if (hop.seen.empty())
            return statistics.sent() > 0 ? QStringLiteral("(no answer)") : QString();
        return hop.seen.front().name.isEmpty() ? hop.seen.front().address.toString() : hop.seen.front().name;
    case Address: {
        QStringList addresses;
        for (const Seen &seen : hop.seen)
            addresses << seenText(seen, statistics.received(), hop.seen.size() > 1 || hop.otherAnswers > 0);
        if (hop.otherAnswers > 0)
            addresses << QStringLiteral("others (%1%)")
                             .arg(QString::number(hop.otherAnswers * 100.0 / statistics.received(), 'f', 0));
        return addresses.join(QStringLiteral(", "));
    }
    case LossPercent:
        return QString::number(lossPercent(statistics), 'f', 1) + (rateLimited(row) ? QStringLiteral(" *") : QString());
    case Sent: return QString::number(statistics.sent());
    case Last: return statistics.lastMs() ? twoDecimals(*statistics.lastMs()) : QString();
    case Avg: return answered ? twoDecimals(statistics.avgMs()) : QString();
    case Best: return answered ? twoDecimals(statistics.minMs()) : QString();
    case Worst: return answered ? twoDecimals(statistics.maxMs()) : QString();
    case StDev: return answered ? twoDecimals(statistics.stdevMs()) : QString();
    case Jitter: return answered ? twoDecimals(statistics.jitterMs()) : QString();
    }
    return {};
}

QString HopWatch::columnTitle(int column)
{
    static const char *const titles[] = {"Hop", "Host", "Address", "Loss %", "Sent",  "Last",
                                         "Avg", "Best", "Worst",   "StDev",  "Jitter"};
    return QString::fromLatin1(titles[column]);
}

int HopWatch::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int HopWatch::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HopWatch::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() != Host && index.column() != Address)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == LossPercent && rateLimited(index.row()))
        return QStringLiteral("A later hop loses less: this router limits its answers, the path does not lose them");
    return {};
}

QVariant HopWatch::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return columnTitle(section);
}

namespace {

QString startedText(const WatchHeader &header)
{
    return header.started.toOffsetFromUtc(header.started.offsetFromUtc()).toString(Qt::ISODate);
}

QByteArray hopWatchText(const HopWatch &watch)
{
    const WatchHeader &header = watch.header();
    QString text = QStringLiteral("Watching %1 [%2] from %3, %4 of %5 bytes every %6 ms, %7 rounds\n")
                       .arg(header.target, header.address.toString(), startedText(header), header.probeKind)
                       .arg(header.probeSize)
                       .arg(header.intervalMs)
                       .arg(watch.rounds());
    QStringList titles;
    for (int column = 0; column < HopWatch::ColumnCount; ++column)
        titles << HopWatch::columnTitle(column);
    text += titles.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < watch.hopCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < HopWatch::ColumnCount; ++column)
            cells << watch.cellText(row, column);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    for (const RouteEvent &event : watch.events())
        text += QStringLiteral("Route change: ") + event.text() + QLatin1Char('\n');
    return (text + watch.lossSummary() + QLatin1Char('\n')).toUtf8();
}

QString eventTime(const RouteEvent &event)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(event.atMs);
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

// What the exports say of a hop beside its statistics.
struct HopSeen {
    QString host, address;
    QStringList others;
};

HopSeen hopSeen(const HopWatch::HopRow &hop)
{
    HopSeen seen;
    if (!hop.seen.empty()) {
        seen.host = hop.seen.front().name;
        seen.address = hop.seen.front().address.toString();
    }
    for (size_t i = 1; i < hop.seen.size(); ++i)
        seen.others << hop.seen[i].address.toString();
    return seen;
}

QByteArray hopWatchCsv(const HopWatch &watch)
{
    const WatchHeader &header = watch.header();
    QString csv = QStringLiteral("target,target_address,started,source,probe,size,interval_ms,rounds,hop,host,address,"
                                 "loss_percent,sent,received,last_ms,avg_ms,best_ms,worst_ms,stdev_ms,jitter_ms,"
                                 "other_addresses,rate_limited,kind,time,from,to\n");
    const QStringList watchCells{header.target,
                                 header.address.toString(),
                                 startedText(header),
                                 header.source,
                                 header.probeKind,
                                 QString::number(header.probeSize),
                                 QString::number(header.intervalMs),
                                 QString::number(watch.rounds())};
    const auto addRow = [&csv](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields << csvField(cell);
        csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    };
    for (int row = 0; row < watch.hopCount(); ++row) {
        const HopWatch::HopRow &hop = watch.hop(row);
        const RunStatistics &statistics = hop.statistics;
        const HopSeen seen = hopSeen(hop);
        const auto time = [&](double ms) { return statistics.received() > 0 ? twoDecimals(ms) : QString(); };
        addRow(watchCells
               + QStringList{QString::number(hop.hop), seen.host, seen.address,
                             QString::number(HopWatch::lossPercent(statistics), 'f', 1),
                             QString::number(statistics.sent()), QString::number(statistics.received()),
                             statistics.lastMs() ? twoDecimals(*statistics.lastMs()) : QString(),
                             time(statistics.avgMs()), time(statistics.minMs()), time(statistics.maxMs()),
                             time(statistics.stdevMs()), time(statistics.jitterMs()),
                             seen.others.join(QLatin1Char(' ')),
                             watch.rateLimited(row) ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("hop"),
                             QString(), QString(), QString()});
    }
    // A route change is a row of its own kind: its hop, when, and from where to where.
    for (const RouteEvent &event : watch.events())
        addRow(watchCells + QStringList{QString::number(event.hop)} + QStringList(12, QString())
               + QStringList{QStringLiteral("event"), eventTime(event), event.from.toString(), event.to.toString()});
    return csv.toUtf8();
}

QJsonObject hopJson(const HopWatch &watch, int row)
{
    const HopWatch::HopRow &hop = watch.hop(row);
    const RunStatistics &statistics = hop.statistics;
    const HopSeen seen = hopSeen(hop);
    QJsonObject object{{QStringLiteral("hop"), hop.hop},
                       {QStringLiteral("host"), seen.host},
                       {QStringLiteral("address"), seen.address},
                       {QStringLiteral("loss_percent"), HopWatch::lossPercent(statistics)},
                       {QStringLiteral("sent"), statistics.sent()},
                       {QStringLiteral("received"), statistics.received()},
                       {QStringLiteral("rate_limited"), watch.rateLimited(row)},
                       {QStringLiteral("other_addresses"), QJsonArray::fromStringList(seen.others)}};
    const std::pair<const char *, double> times[] = {{"avg_ms", statistics.avgMs()},
                                                     {"best_ms", statistics.minMs()},
                                                     {"worst_ms", statistics.maxMs()},
                                                     {"stdev_ms", statistics.stdevMs()},
                                                     {"jitter_ms", statistics.jitterMs()}};
    object.insert(QStringLiteral("last_ms"), statistics.lastMs() ? QJsonValue(*statistics.lastMs()) : QJsonValue());
    for (const auto &[key, value] : times)
        object.insert(QLatin1String(key), statistics.received() > 0 ? QJsonValue(value) : QJsonValue());
    return object;
}

QByteArray hopWatchJson(const HopWatch &watch)
{
    const WatchHeader &header = watch.header();
    QJsonArray hops;
    for (int row = 0; row < watch.hopCount(); ++row)
        hops.append(hopJson(watch, row));
    QJsonArray events;
    for (const RouteEvent &event : watch.events())
        events.append(QJsonObject{{QStringLiteral("time"), eventTime(event)},
                                  {QStringLiteral("hop"), event.hop},
                                  {QStringLiteral("from"), event.from.toString()},
                                  {QStringLiteral("to"), event.to.toString()}});
    const int firstLoss = watch.firstRealLoss();
    const QJsonObject document{
        {QStringLiteral("target"), header.target},
        {QStringLiteral("target_address"), header.address.toString()},
        {QStringLiteral("started"), startedText(header)},
        {QStringLiteral("source"), header.source},
        {QStringLiteral("probe"), header.probeKind},
        {QStringLiteral("size"), header.probeSize},
        {QStringLiteral("interval_ms"), header.intervalMs},
        {QStringLiteral("rounds"), watch.rounds()},
        {QStringLiteral("first_real_loss_hop"),
         firstLoss == HopWatch::kNotEnoughRounds ? QJsonValue(QJsonValue::Null) : QJsonValue(firstLoss)},
        {QStringLiteral("hops"), hops},
        {QStringLiteral("events"), events}};
    return QJsonDocument(document).toJson();
}

} // namespace

QByteArray exportHopWatch(const HopWatch &watch, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Text: return hopWatchText(watch);
    case ExportFormat::Csv: return hopWatchCsv(watch);
    case ExportFormat::Json: return hopWatchJson(watch);
    }
    return {};
}

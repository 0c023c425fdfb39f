#pragma once

#include "ipaddress.h"
#include "runlogexport.h"
#include "runstatistics.h"

#include <QAbstractTableModel>
#include <QDateTime>

#include <deque>
#include <optional>
#include <vector>

// One probe of a watched route: its hop, who answered (none: lost) and when.
struct HopProbe {
    int hop = 0;
    std::optional<IpAddress> from;
    QString name; // the answer's name, empty when it has none
    std::optional<uint32_t> roundTripUs;
    qint64 atMs = 0; // Unix time of the send
};

// A hop that answers from a new address two rounds in a row: the route
// changed there, at the first of those rounds.
struct RouteEvent {
    qint64 atMs = 0; // Unix time of the first round that saw the new address
    int hop = 0;
    IpAddress from, to;
    // "12:04:17 hop 3: 198.18.2.2 → 198.18.12.2", in local time.
    QString text() const;
};

// What a watch is: the export's header.
struct WatchHeader {
    QString target;
    IpAddress address;
    QDateTime started;
    QString source; // the source address the kernel picked, empty if unknown
    QString probeKind;
    int probeSize = 0;
    int intervalMs = 1000;
};

// A route watched round after round: a row per hop with its loss and round
// trips as running sums (a watch may run for days in the same memory), the
// addresses seen at the hop (newest first, with their share), and the last
// hour of its probes for the graph. Loss at a hop whose later hops lose
// clearly less (more than sampling noise) is marked as the router
// rate-limiting its answers, not as loss of the path.
class HopWatch : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Hop, Host, Address, LossPercent, Sent, Last, Avg, Best, Worst, StDev, Jitter, ColumnCount };
    static constexpr qint64 kGraphWindowMs = 3600 * 1000;

    struct Seen {
        IpAddress address;
        QString name;
        int count = 0;
    };
    struct Sample {
        qint64 atMs;
        std::optional<uint32_t> roundTripUs; // none: lost
    };
    // Addresses kept per hop; answers from any others are only counted.
    static constexpr int kAddressesKept = 8;
    // Where a hop's route stands: the address it settled on, and a new one
    // seen in the last rounds that may yet be a change.
    struct RouteState {
        std::optional<IpAddress> settled;
        std::optional<IpAddress> candidate;
        qint64 candidateFirstMs = 0, candidateLastMs = 0;
        int candidateRounds = 0;
    };
    struct HopRow {
        int hop = 0;
        RunStatistics statistics;
        std::vector<Seen> seen; // newest first, at most kAddressesKept
        int otherAnswers = 0;   // answers from addresses no longer kept
        std::deque<Sample> recent;
        RouteState route;
    };
    // Route changes kept; older ones are only counted.
    static constexpr int kEventsKept = 1000;

    explicit HopWatch(QObject *parent = nullptr);

    void start(const WatchHeader &header, int hops);
    void add(const std::vector<HopProbe> &probes);
    void endRound() { ++rounds_; }

    const WatchHeader &header() const { return header_; }
    int rounds() const { return rounds_; }
    int hopCount() const { return int(rows_.size()); }
    const HopRow &hop(int row) const { return rows_[size_t(row)]; }
    // Loss in percent with one decimal's worth.
    static double lossPercent(const RunStatistics &statistics);
    // The hop's losses look like a router limiting its answers: the later
    // hops that answer (the target included) lose clearly less.
    bool rateLimited(int row) const;
    // The first hop whose loss goes on to the hops after it; 0 when none
    // loses, kNotEnoughRounds when the rounds so far cannot tell.
    static constexpr int kNotEnoughRounds = -1;
    int firstRealLoss() const;
    // "First hop with real loss: 3", "... not enough rounds to tell", or
    // "No loss on the path"; and that the route changed, when it did.
    QString lossSummary() const;
    // The route's changes, oldest first (the newest kEventsKept), and how
    // many there were in all.
    const std::deque<RouteEvent> &events() const { return events_; }
    int eventCount() const { return eventCount_; }
    // The cell's text as the table shows it.
    QString cellText(int row, int column) const;
    static QString columnTitle(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static void keepRoomForOneMore(HopRow &hop);
    // A probe's answer weighed as a possible route change at its hop.
    void followRoute(HopRow &hop, const IpAddress &from, qint64 atMs);
    // Lost and sent of the hops after row that answered at all.
    std::pair<qint64, qint64> laterLoss(int row) const;

    WatchHeader header_;
    std::vector<HopRow> rows_;
    int rounds_ = 0;
    std::deque<RouteEvent> events_;
    int eventCount_ = 0;
};

// The watch as a file: the table as shown (text), one header line and a row
// per hop (CSV), or the header with a list of hops (JSON).
QByteArray exportHopWatch(const HopWatch &watch, ExportFormat format);

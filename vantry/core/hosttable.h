#pragma once

#include "checkrule.h"
#include "hostrecord.h"
#include "hostresult.h"

#include <QList>
#include <QStringList>

#include <mutex>
#include <optional>
#include <vector>

struct HostCheckOutcome;

// What a check takes from its host's record when it starts.
struct CheckRequest {
    HostId id = 0;
    QString name;
    uint32_t timeout = 0;
    uint32_t retries = 0;
    HostStatus before = NoResult;
    CheckRule rule;
};

// The monitor's hosts, at most kMaxHosts, in the order they were added. Check
// threads and the window thread both use it, so every access takes the
// table's lock; records leave it as copies.
class HostTable {
public:
    int count() const;
    HostRecord host(int slot) const;
    std::optional<HostRecord> find(HostId id) const;
    // Where the host is in the order, or -1.
    int slotOf(HostId id) const;
    std::vector<HostRecord> hosts() const;
    std::vector<HostId> ids() const;
    bool contains(const QString &name) const; // letter case ignored
    bool allAlive() const;                    // true for an empty table

    // Replaces the whole list (at most kMaxHosts of it), each host given a new id.
    void setHosts(const std::vector<HostRecord> &hosts);
    // The new host's id; nothing, with nothing changed, when the table is full.
    std::optional<HostId> append(HostRecord host);
    // Forgets these hosts; the others keep everything.
    void remove(const QList<HostId> &removed);
    // Everything a host's dialog edits: description, interval, timeout,
    // retries, own thresholds, parent.
    void changeSettings(HostId id, const HostRecord &settings);
    // The hosts that may be this one's parent (for a new host, id 0: all).
    QStringList parentChoices(HostId id) const;
    void setMuted(HostId id, const QDateTime &until);

    // Marks the host as being checked, stamped with now; nothing for an id
    // that holds no host.
    std::optional<CheckRequest> beginCheck(HostId id, const QDateTime &now);
    // Writes a check's outcome, only while the host is still there and still
    // being checked: the status the rule reports, the counts and the times.
    // Nothing when the outcome was dropped.
    std::optional<HostResult> finishCheck(const CheckRequest &request, const HostCheckOutcome &outcome,
                                          const QDateTime &now);
    // The rule every later check takes.
    void setCheckRule(const CheckRule &rule);

private:
    HostRecord *record(HostId id); // with the lock held
    // Marks the down children of a parent newly down as behind it; their names. With the lock held.
    QStringList takeBehind(const HostRecord &parent);

    mutable std::mutex mutex_;
    std::vector<HostRecord> hosts_;
    HostId lastId_ = 0;
    CheckRule rule_;
};

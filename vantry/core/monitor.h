#pragma once

#include "hoststore.h"
#include "hostresult.h"
#include "hosttable.h"
#include "ipaddress.h"
#include "icmpbinding.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>

// The monitor without any window: the host table, its stored form, a timer
// per host and the checks. Check threads share the table and the ICMP
// operations with it, so both outlive the monitor until the last check has
// ended; they never wait for the window thread.
class Monitor : public QObject {
    Q_OBJECT
public:
    // A host's interval counts in minutes of minuteMs (a test's seam).
    explicit Monitor(int minuteMs = 60000, QObject *parent = nullptr);
    ~Monitor() override;

    void setIcmp(const IcmpFunctions &icmp);
    // The stored hosts and run state; false when it says started and a
    // timer could not be set.
    bool load();
    // Names of stored hosts past the limit: left in the file, not checked.
    const QStringList &notLoaded() const { return notLoaded_; }
    // Names stored more than once: only the first entry is watched.
    const QStringList &duplicates() const { return duplicates_; }

    bool running() const { return running_; }
    // Every host checked now and then on its timer; false when a timer could
    // not be set.
    bool start();
    void stop();
    // The Start/Stop command, stored at once; false when starting failed,
    // and the monitor is then stopped.
    bool toggle();

    enum class AddResult { Added, Duplicate, Full, TimerFailed };
    // A new host (name trimmed), checked at once while running, and stored;
    // refused, with nothing changed, when the table already holds kMaxHosts.
    AddResult add(HostRecord host);
    // A host's settings other than its name; false when its timer could not be set.
    bool edit(HostId id, const HostRecord &settings);
    // Forgets these hosts everywhere; the others keep their state, their
    // checks under way and their timers.
    void remove(const QList<HostId> &removed);
    // Checks every host afresh; false when a timer could not be set.
    bool refresh();
    // Quiets a host's alerts until then (invalid: unmutes), stored at once.
    void mute(HostId id, const QDateTime &until);
    // Quiets every host's alerts until then (invalid: unmutes), stored as "Muted Until".
    void muteAll(const QDateTime &until);
    const QDateTime &allMutedUntil() const { return allMutedUntil_; }
    // Whether a host's alerts wait now: it or the whole monitor is muted.
    bool silenced(HostId id, const QDateTime &now) const;
    // A check of the host now, as its timer would.
    void checkNow(HostId id);

    HostTable &table();
    // How checks measure and when they report a change, from the next check on.
    void setCheckRule(const CheckRule &rule);
    HostStore &store() { return store_; }

signals:
    // A host's status as the list shows it: Checking when a check begins,
    // then the result.
    void hostStatusChanged(HostId id, HostStatus status);
    void hostChecked(const HostResult &result);
    // A check could not be made at all (no ping service, no memory).
    void checkFailed(const QString &message);
    void hostsRemoved(const QList<HostId> &removed);
    // The first write of this run that failed: which file and why.
    void saveFailed(const QString &message);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Shared;

    bool setHostTimer(HostId id);
    void killHostTimer(HostId id);
    void finished(const HostResult &result);

    int minuteMs_;
    std::shared_ptr<Shared> shared_;
    HostStore store_;
    QHash<HostId, int> timers_; // each host's timer
    bool running_ = true;
    QStringList notLoaded_;
    QStringList duplicates_;
    QDateTime allMutedUntil_;
};

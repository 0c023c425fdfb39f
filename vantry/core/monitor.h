#pragma once

#include "hoststore.h"
#include "hosttable.h"
#include "ipaddress.h"
#include "icmpbinding.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <vector>

#include <array>
#include <memory>
#include <optional>

// A finished check, for whoever listens: the views, the alarm, and what
// keeps history or exports it.
struct HostResult {
    int slot = 0;
    QString name;
    HostStatus before = NoResult; // as the check found it when it began
    HostStatus after = NoResult;
    std::optional<uint32_t> roundTripUs; // the answering echo's, when alive
    QDateTime checkedAt;
    HostStatus found = NoResult;       // what the check itself found; `after` is what is reported
    std::optional<double> lossPercent; // when the check sent several echoes
    int sent = 0;                      // echoes the check sent
    std::vector<uint32_t> answeredUs;  // the round trips of those answered
    IpAddress address;                 // the address checked, when the name resolved
};
Q_DECLARE_METATYPE(HostResult)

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
    bool edit(int slot, const HostRecord &settings);
    // Removes the hosts in the removed slots; the others keep their status and time of
    // change, a check under way starting afresh. False when the restart failed.
    bool remove(const QList<int> &removed);
    // Checks every host afresh; false when a timer could not be set.
    bool refresh();
    // A check of host number (1-based) now, as its timer would.
    void checkNow(int number);

    HostTable &table();
    // How checks measure and when they report a change, from the next check on.
    void setCheckRule(const CheckRule &rule);
    HostStore &store() { return store_; }

signals:
    // A host's status as the list shows it: Checking when a check begins,
    // then the result.
    void hostStatusChanged(int slot, HostStatus status);
    void hostChecked(const HostResult &result);
    // A check could not be made at all (no ping service, no memory).
    void checkFailed(const QString &message);
    void hostsRemoved();
    // The first write of this run that failed: which file and why.
    void saveFailed(const QString &message);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Shared;

    bool setHostTimer(int number);
    void killHostTimer(int number);
    void finished(const HostResult &result);

    int minuteMs_;
    std::shared_ptr<Shared> shared_;
    HostStore store_;
    std::array<int, kMaxHosts> timers_{};
    bool running_ = true;
    QStringList notLoaded_;
};

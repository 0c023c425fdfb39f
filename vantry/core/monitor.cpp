#include "monitor.h"

#include "hostcheck.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include "mute.h"

#include <QTimerEvent>

#include <algorithm>

// What check threads use: it lives as long as the last of them.
struct Monitor::Shared {
    explicit Shared(QObject *monitor) : bridge(monitor) {}
    IcmpFunctions icmp;
    HostTable table;
    WindowBridge bridge;
};

Monitor::Monitor(int minuteMs, QObject *parent)
    : QObject(parent), minuteMs_(minuteMs), shared_(std::make_shared<Shared>(this))
{
    qRegisterMetaType<HostResult>();
    store_.onFirstFailure([this](const QString &message) { emit saveFailed(message); });
}

Monitor::~Monitor()
{
    // Checks still under way keep the table; they just stop reporting here.
    shared_->bridge.detach();
}

void Monitor::setIcmp(const IcmpFunctions &icmp)
{
    shared_->icmp = icmp;
}

HostTable &Monitor::table()
{
    return shared_->table;
}

bool Monitor::load()
{
    const StoredMonitor stored = store_.load();
    shared_->table.setHosts(stored.hosts);
    shared_->table.setCheckRule(loadCheckRule(store_)); // before the first check
    notLoaded_ = stored.notLoaded;
    duplicates_ = stored.duplicates;
    allMutedUntil_ = stored.allMutedUntil;
    running_ = stored.running;
    return !running_ || start();
}

bool Monitor::start()
{
    for (const HostId id : shared_->table.ids()) {
        checkNow(id);
        if (!setHostTimer(id))
            return false;
    }
    return true;
}

void Monitor::stop()
{
    for (const int timer : std::as_const(timers_))
        if (timer)
            killTimer(timer);
    timers_.clear();
}

bool Monitor::toggle()
{
    running_ = !running_;
    if (running_ && !start()) {
        // The stored state still says stopped.
        running_ = false;
        stop();
        return false;
    }
    if (!running_)
        stop();
    store_.saveRunning(running_);
    return true;
}

Monitor::AddResult Monitor::add(HostRecord host)
{
    host.name = host.name.trimmed();
    if (shared_->table.contains(host.name))
        return AddResult::Duplicate;
    host.status = NoResult;
    const auto id = shared_->table.append(host);
    if (!id)
        return AddResult::Full;
    const int number = shared_->table.count();
    store_.saveAdded(number, number, host);
    if (!running_)
        return AddResult::Added;
    checkNow(*id);
    return setHostTimer(*id) ? AddResult::Added : AddResult::TimerFailed;
}

bool Monitor::edit(HostId id, const HostRecord &settings)
{
    const int slot = shared_->table.slotOf(id);
    if (slot < 0)
        return true;
    shared_->table.changeSettings(id, settings);
    store_.saveEdited(slot + 1, settings);
    if (!running_)
        return true;
    checkNow(id);
    return setHostTimer(id);
}

void Monitor::remove(const QList<HostId> &removed)
{
    for (const HostId id : removed)
        killHostTimer(id);
    shared_->table.remove(removed);
    store_.rewriteHosts(shared_->table.hosts());
    emit hostsRemoved(removed);
}

void Monitor::mute(HostId id, const QDateTime &until)
{
    const int slot = shared_->table.slotOf(id);
    if (slot < 0)
        return;
    shared_->table.setMuted(id, until);
    store_.saveMuted(slot + 1, until);
}

void Monitor::muteAll(const QDateTime &until)
{
    allMutedUntil_ = until;
    store_.saveAllMuted(until);
}

bool Monitor::silenced(HostId id, const QDateTime &now) const
{
    if (mutedAt(allMutedUntil_, now))
        return true;
    const auto host = shared_->table.find(id);
    return host && mutedAt(host->mutedUntil, now);
}

bool Monitor::refresh()
{
    if (!running_)
        return true;
    stop();
    return start();
}

bool Monitor::setHostTimer(HostId id)
{
    killHostTimer(id);
    const auto host = shared_->table.find(id);
    if (!host)
        return true;
    const int timer = startTimer(std::chrono::milliseconds(qint64(host->interval) * minuteMs_));
    if (timer)
        timers_.insert(id, timer);
    return timer != 0;
}

void Monitor::killHostTimer(HostId id)
{
    if (const int timer = timers_.take(id))
        killTimer(timer);
}

void Monitor::timerEvent(QTimerEvent *event)
{
    if (const HostId id = timers_.key(event->timerId()))
        checkNow(id);
}

void Monitor::checkNow(HostId id)
{
    const auto request = shared_->table.beginCheck(id, QDateTime::currentDateTime());
    if (!request)
        return;
    emit hostStatusChanged(id, Checking);
    startWorkerThread([shared = shared_, request = *request, monitor = this] {
        const HostCheckOutcome outcome = checkHost(shared->icmp, request);
        if (!outcome.failure.isEmpty()) {
            // Said on the window thread; the check ends here, whatever the window does.
            shared->bridge.post([monitor, text = outcome.failure] { emit monitor->checkFailed(text); });
            return;
        }
        const auto result = shared->table.finishCheck(request, outcome, QDateTime::currentDateTime());
        if (result)
            shared->bridge.post([monitor, result = *result] { monitor->finished(result); });
    });
}

void Monitor::finished(const HostResult &result)
{
    if (!shared_->table.find(result.id))
        return; // removed while its result was on the way
    emit hostStatusChanged(result.id, result.after);
    emit hostChecked(result);
}

void Monitor::setCheckRule(const CheckRule &rule)
{
    shared_->table.setCheckRule(rule);
}

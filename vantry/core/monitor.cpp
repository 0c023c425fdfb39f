#include "monitor.h"

#include "hostcheck.h"
#include "windowbridge.h"
#include "workerthreads.h"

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
    running_ = stored.running;
    return !running_ || start();
}

bool Monitor::start()
{
    for (int number = 1; number <= shared_->table.count(); ++number) {
        checkNow(number);
        if (!setHostTimer(number))
            return false;
    }
    return true;
}

void Monitor::stop()
{
    for (int number = 1; number <= kMaxHosts; ++number)
        killHostTimer(number);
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
    if (!shared_->table.append(host))
        return AddResult::Full;
    const int number = shared_->table.count();
    store_.saveAdded(number, number, host);
    if (!running_)
        return AddResult::Added;
    checkNow(number);
    return setHostTimer(number) ? AddResult::Added : AddResult::TimerFailed;
}

bool Monitor::edit(int slot, const HostRecord &settings)
{
    shared_->table.changeSettings(slot, settings.description, settings.interval, settings.timeout, settings.retries);
    store_.saveEdited(slot + 1, settings);
    if (!running_)
        return true;
    checkNow(slot + 1);
    return setHostTimer(slot + 1);
}

bool Monitor::remove(const QList<int> &removed)
{
    if (running_)
        stop();
    // A host being checked starts again without a result, so a check still
    // under way finds its record changed and writes nothing.
    const std::vector<HostRecord> before = shared_->table.hosts();
    std::vector<HostRecord> kept;
    for (int slot = 0; slot < static_cast<int>(before.size()); ++slot) {
        if (removed.contains(slot))
            continue;
        HostRecord host = before[slot];
        if (host.status == Checking)
            host.status = NoResult;
        host.checkStarted = QDateTime();
        kept.push_back(host);
    }
    shared_->table.setHosts(kept);
    store_.rewriteHosts(kept);
    emit hostsRemoved();
    return !running_ || start();
}

bool Monitor::refresh()
{
    if (!running_)
        return true;
    stop();
    return start();
}

bool Monitor::setHostTimer(int number)
{
    killHostTimer(number);
    const qint64 period = qint64(shared_->table.host(number - 1).interval) * minuteMs_;
    timers_[number - 1] = startTimer(std::chrono::milliseconds(period));
    return timers_[number - 1] != 0;
}

void Monitor::killHostTimer(int number)
{
    int &timer = timers_.at(number - 1);
    if (timer)
        killTimer(timer);
    timer = 0;
}

void Monitor::timerEvent(QTimerEvent *event)
{
    const auto found = std::find(timers_.begin(), timers_.end(), event->timerId());
    if (found != timers_.end())
        checkNow(static_cast<int>(found - timers_.begin()) + 1);
}

void Monitor::checkNow(int number)
{
    const auto request = shared_->table.beginCheck(number, QDateTime::currentDateTime());
    if (!request)
        return;
    emit hostStatusChanged(number - 1, Checking);
    startWorkerThread([shared = shared_, request = *request, monitor = this] {
        const HostCheckOutcome outcome = checkHost(shared->icmp, request);
        if (!outcome.failure.isEmpty()) {
            // Said on the window thread; the check ends here, whatever the window does.
            shared->bridge.post([monitor, text = outcome.failure] { emit monitor->checkFailed(text); });
            return;
        }
        const QDateTime now = QDateTime::currentDateTime();
        const auto reported = shared->table.finishCheck(request, outcome.status, outcome.measure, now);
        if (!reported)
            return;
        HostResult result{request.number - 1, request.name, request.before, *reported, outcome.roundTripUs, now};
        result.found = outcome.status;
        result.sent = outcome.sent;
        result.answeredUs = outcome.answeredUs;
        result.address = outcome.address;
        if (outcome.measure)
            result.lossPercent = outcome.measure->lossPercent;
        shared->bridge.post([monitor, result] { monitor->finished(result); });
    });
}

void Monitor::finished(const HostResult &result)
{
    emit hostStatusChanged(result.slot, result.after);
    emit hostChecked(result);
}

void Monitor::setCheckRule(const CheckRule &rule)
{
    shared_->table.setCheckRule(rule);
}

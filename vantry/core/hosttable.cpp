#include "hosttable.h"

#include "hostcheck.h"
#include "hostparents.h"

#include <algorithm>

namespace {

template <typename Hosts> auto findHost(Hosts &hosts, HostId id)
{
    return std::find_if(hosts.begin(), hosts.end(), [id](const HostRecord &host) { return host.id == id; });
}

} // namespace

int HostTable::count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return int(hosts_.size());
}

HostRecord HostTable::host(int slot) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hosts_.at(size_t(slot));
}

std::optional<HostRecord> HostTable::find(HostId id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = findHost(hosts_, id);
    return found != hosts_.end() ? std::optional<HostRecord>(*found) : std::nullopt;
}

int HostTable::slotOf(HostId id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = findHost(hosts_, id);
    return found != hosts_.end() ? int(found - hosts_.begin()) : -1;
}

HostRecord *HostTable::record(HostId id)
{
    const auto found = findHost(hosts_, id);
    return found != hosts_.end() ? &*found : nullptr;
}

std::vector<HostRecord> HostTable::hosts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hosts_;
}

std::vector<HostId> HostTable::ids() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HostId> ids;
    for (const HostRecord &host : hosts_)
        ids.push_back(host.id);
    return ids;
}

bool HostTable::contains(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(hosts_.begin(), hosts_.end(),
                       [&name](const HostRecord &host) { return host.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HostTable::allAlive() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::all_of(hosts_.begin(), hosts_.end(), [](const HostRecord &host) { return host.status == Alive; });
}

void HostTable::setHosts(const std::vector<HostRecord> &hosts)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hosts_.assign(hosts.begin(), hosts.begin() + std::min<ptrdiff_t>(ptrdiff_t(hosts.size()), kMaxHosts));
    for (HostRecord &host : hosts_)
        host.id = ++lastId_;
    dropBadParents(hosts_);
}

std::optional<HostId> HostTable::append(HostRecord host)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (hosts_.size() >= size_t(kMaxHosts))
        return std::nullopt;
    host.id = ++lastId_;
    hosts_.push_back(host);
    dropBadParents(hosts_);
    return host.id;
}

void HostTable::remove(const QList<HostId> &removed)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hosts_.erase(std::remove_if(hosts_.begin(), hosts_.end(),
                                [&removed](const HostRecord &host) { return removed.contains(host.id); }),
                 hosts_.end());
    dropBadParents(hosts_); // none stays behind a host that is gone
}

QStringList HostTable::parentChoices(HostId id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = findHost(hosts_, id);
    return ::parentChoices(hosts_, found != hosts_.end() ? found->name : QString());
}

void HostTable::changeSettings(HostId id, const HostRecord &settings)
{
    std::lock_guard<std::mutex> lock(mutex_);
    HostRecord *host = record(id);
    if (!host)
        return;
    host->description = settings.description;
    host->interval = settings.interval;
    host->timeout = settings.timeout;
    host->retries = settings.retries;
    host->degradedLossPercent = settings.degradedLossPercent;
    host->degradedRttMs = settings.degradedRttMs;
    host->parent = settings.parent;
    dropBadParents(hosts_);
}

void HostTable::setMuted(HostId id, const QDateTime &until)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (HostRecord *host = record(id))
        host->mutedUntil = until;
}

std::optional<CheckRequest> HostTable::beginCheck(HostId id, const QDateTime &now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    HostRecord *host = record(id);
    if (!host)
        return std::nullopt;
    CheckRequest request{id, host->name, host->timeout, host->retries, host->status, rule_};
    request.rule.degradedLossPercent = host->degradedLossPercent.value_or(rule_.degradedLossPercent);
    request.rule.degradedRttMs = host->degradedRttMs.value_or(rule_.degradedRttMs);
    host->status = Checking;
    host->checkStarted = now;
    return request;
}

std::optional<HostResult> HostTable::finishCheck(const CheckRequest &request, const HostCheckOutcome &outcome,
                                                 const QDateTime &now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    HostRecord *host = record(request.id);
    if (!host || host->status != Checking)
        return std::nullopt;
    // A change confirmed by several checks dates from the first of them.
    const QDateTime firstFound =
        host->candidate == outcome.status && host->candidateSince.isValid() ? host->candidateSince : now;
    const HostStatus reported = reportedStatus(*host, request.before, outcome.status, request.rule);
    if (host->streak == 1)
        host->candidateSince = now;
    HostResult result;
    result.id = request.id;
    result.name = host->name;
    result.description = host->description;
    result.before = request.before;
    result.after = reported;
    result.roundTripUs = outcome.roundTripUs;
    result.checkedAt = now;
    result.found = outcome.status;
    result.sent = outcome.sent;
    result.answeredUs = outcome.answeredUs;
    result.address = outcome.address;
    if (outcome.measure)
        result.lossPercent = outcome.measure->lossPercent;

    // A host found down while its parent is down is behind it until it
    // answers again, which it says once more, or until the parent answers
    // while it does not: then the outage is its own.
    if (!isDown(reported)) {
        result.behindParent = std::exchange(host->behindParent, QString());
    } else if (!isDown(host->lastResult)) {
        const HostRecord *parent = hostNamed(hosts_, host->parent);
        host->behindParent = parent && isDown(parent->lastResult) ? parent->name : QString();
    } else if (!host->behindParent.isEmpty()) {
        const HostRecord *parent = hostNamed(hosts_, host->behindParent);
        if (!parent || !isDown(parent->lastResult))
            result.leftBehind = std::exchange(host->behindParent, QString());
    }
    if (isDown(reported))
        result.behindParent = host->behindParent;
    if (isDown(reported) && !isDown(host->lastResult))
        result.nowBehind = takeBehind(*host);
    host->lastResult = reported;
    host->judgedAt = now;
    host->status = reported;
    host->lossPercent = result.lossPercent;
    host->medianUs = outcome.measure ? outcome.measure->medianUs : std::nullopt;
    if (reported != request.before && request.before != Checking)
        host->since = firstFound;
    if (!outcome.address.isNull())
        host->address = outcome.address;
    // An outage runs from the first check reported not well after a good one
    // (or after none) to the next one reported alive.
    const bool wasFine = request.before == Alive || request.before == NoResult;
    if (wasFine && reported != Alive)
        result.outageStarted = host->outageStarted = firstFound;
    else if (reported == Alive)
        result.outageStarted = std::exchange(host->outageStarted, QDateTime());
    host->counts.take(result);
    return result;
}

// A child judged down before its parent's verdict of the same round came in
// was taken for an outage of its own: it is behind the parent after all.
QStringList HostTable::takeBehind(const HostRecord &parent)
{
    QStringList taken;
    for (HostRecord &child : hosts_)
        if (child.id != parent.id && child.parent.compare(parent.name, Qt::CaseInsensitive) == 0
            && isDown(child.lastResult) && child.behindParent.isEmpty()
            && (!parent.judgedAt.isValid() || child.since >= parent.judgedAt)) {
            child.behindParent = parent.name;
            taken << child.name;
        }
    return taken;
}

void HostTable::setCheckRule(const CheckRule &rule)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rule_ = rule;
}

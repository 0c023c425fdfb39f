#include "hosttable.h"

int HostTable::count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

HostRecord HostTable::host(int slot) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.at(slot);
}

std::vector<HostRecord> HostTable::hosts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<HostRecord>(slots_.begin(), slots_.begin() + count_);
}

bool HostTable::contains(const QString &name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(slots_.begin(), slots_.begin() + count_,
                       [&name](const HostRecord &host) { return host.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HostTable::allAlive() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::all_of(slots_.begin(), slots_.begin() + count_,
                       [](const HostRecord &host) { return host.status == Alive; });
}

void HostTable::setHosts(const std::vector<HostRecord> &hosts)
{
    std::lock_guard<std::mutex> lock(mutex_);
    count_ = std::min<int>(hosts.size(), kMaxHosts);
    for (int slot = 0; slot < kMaxHosts; ++slot)
        slots_[slot] = slot < count_ ? hosts[slot] : HostRecord();
}

bool HostTable::append(const HostRecord &host)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ >= kMaxHosts)
        return false;
    slots_[count_++] = host;
    return true;
}

void HostTable::changeSettings(int slot, const QString &description, uint32_t interval, uint32_t timeout,
                               uint32_t retries)
{
    std::lock_guard<std::mutex> lock(mutex_);
    HostRecord &host = slots_.at(slot);
    host.description = description;
    host.interval = interval;
    host.timeout = timeout;
    host.retries = retries;
}

std::optional<CheckRequest> HostTable::beginCheck(int number, const QDateTime &now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (number < 1 || number > count_)
        return std::nullopt;
    HostRecord &host = slots_[number - 1];
    CheckRequest request{number, host.name, host.timeout, host.retries, host.status, rule_};
    host.status = Checking;
    host.checkStarted = now;
    return request;
}

std::optional<HostStatus> HostTable::finishCheck(const CheckRequest &request, HostStatus found,
                                                 const std::optional<CheckMeasure> &measure, const QDateTime &now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.number > count_)
        return std::nullopt;
    HostRecord &host = slots_[request.number - 1];
    if (host.name != request.name || host.status != Checking)
        return std::nullopt;
    const HostStatus result = reportedStatus(host, request.before, found, request.rule);
    host.status = result;
    host.lossPercent = measure ? std::optional<double>(measure->lossPercent) : std::nullopt;
    host.medianUs = measure ? measure->medianUs : std::nullopt;
    if (result != request.before && request.before != Checking)
        host.since = now;
    return result;
}

void HostTable::setCheckRule(const CheckRule &rule)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rule_ = rule;
}

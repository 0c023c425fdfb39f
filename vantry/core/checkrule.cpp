#include "checkrule.h"

#include <algorithm>

const std::vector<CheckRuleValue> &checkRuleValues()
{
    // clang-format off
    static const std::vector<CheckRuleValue> values = {
        {"Options/Echoes per Check",       0, CheckRule::kMaxEchoes,       &CheckRule::echoesPerCheck,
         "&Echoes per check:", ""},
        {"Options/Degraded Loss Percent",  1, 100,                         &CheckRule::degradedLossPercent,
         "Degraded at &loss of:", " %"},
        {"Options/Degraded RTT ms",        1, 60000,                       &CheckRule::degradedRttMs,
         "Degraded at &round trip of:", " ms"},
        {"Options/Checks Before Alert",    1, CheckRule::kMaxChecksInARow, &CheckRule::checksBeforeAlert,
         "Checks before &alert:", ""},
        {"Options/Checks Before Recovery", 1, CheckRule::kMaxChecksInARow, &CheckRule::checksBeforeRecovery,
         "Checks before r&ecovery:", ""},
    };
    // clang-format on
    return values;
}

void saveCheckRule(HostStore &store, const CheckRule &rule)
{
    QList<std::pair<QString, QVariant>> values;
    for (const CheckRuleValue &entry : checkRuleValues())
        values.append({QLatin1String(entry.key), rule.*entry.value});
    store.writeValues(values);
}

CheckRule loadCheckRule(HostStore &store)
{
    if (store.newInstall()) {
        const CheckRule rule = CheckRule::newInstall();
        saveCheckRule(store, rule);
        return rule;
    }
    const std::vector<CheckRuleValue> &values = checkRuleValues();
    QStringList keys;
    for (const CheckRuleValue &entry : values)
        keys << QLatin1String(entry.key);
    const QList<QVariant> stored = store.readValues(keys);
    CheckRule rule;
    for (size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        const int value = stored[int(i)].toInt(&ok);
        if (ok && value >= values[i].minimum && value <= values[i].maximum)
            rule.*values[i].value = value;
    }
    return rule;
}

CheckRule CheckRule::newInstall()
{
    CheckRule rule;
    rule.echoesPerCheck = 5;
    rule.checksBeforeAlert = 2;
    return rule;
}

CheckMeasure measureEchoes(const std::vector<std::optional<uint32_t>> &roundTrips, const CheckRule &rule)
{
    std::vector<uint32_t> answered;
    for (const auto &roundTrip : roundTrips)
        if (roundTrip)
            answered.push_back(*roundTrip);
    CheckMeasure measure;
    if (roundTrips.empty() || answered.empty())
        return measure;
    measure.lossPercent = 100.0 * double(roundTrips.size() - answered.size()) / double(roundTrips.size());
    std::sort(answered.begin(), answered.end());
    const size_t middle = answered.size() / 2;
    measure.medianUs =
        answered.size() % 2 ? answered[middle] : uint32_t((uint64_t(answered[middle - 1]) + answered[middle]) / 2);
    const bool lossy = measure.lossPercent >= rule.degradedLossPercent;
    const bool slow = *measure.medianUs >= uint64_t(rule.degradedRttMs) * 1000;
    measure.status = lossy || slow ? Degraded : Alive;
    return measure;
}

HostStatus reportedStatus(HostRecord &host, HostStatus before, HostStatus found, const CheckRule &rule)
{
    if (before == NoResult || before == Checking || found == before) {
        host.candidate = NoResult;
        host.streak = 0;
        return before == NoResult || before == Checking ? found : before;
    }
    host.streak = host.candidate == found ? host.streak + 1 : 1;
    host.candidate = found;
    const int needed = std::max(1, found == Alive ? rule.checksBeforeRecovery : rule.checksBeforeAlert);
    host.streakNeeded = needed;
    if (host.streak < needed)
        return before;
    host.candidate = NoResult;
    host.streak = 0;
    return found;
}

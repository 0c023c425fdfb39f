#include "sweepplans.h"

#include "neighbours.h"
#include "postedechoes.h"

#include <QStringList>

#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

uint32_t lowWord(const IpAddress &address)
{
    const auto &bytes = address.bytes();
    return uint32_t(bytes[12]) << 24 | uint32_t(bytes[13]) << 16 | uint32_t(bytes[14]) << 8 | bytes[15];
}

IpAddress withLowWord(const IpAddress &address, uint32_t word)
{
    uint8_t bytes[16];
    std::memcpy(bytes, address.bytes().data(), 16);
    for (int i = 0; i < 4; ++i)
        bytes[15 - i] = uint8_t(word >> (8 * i));
    return IpAddress::fromIPv6(bytes);
}

IpAddress ipv4Address(const int (&bytes)[4])
{
    const uint8_t raw[4] = {uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
    return IpAddress::fromIPv4(raw);
}

// "a.b.c.d-e" ends the sweep at e (from e down to d, descending); "a.b.c.d"
// goes on to the end of its /24. The direction is read for every address.
SweepPlan ipv4Plan(const QString &target, const ScannerOptions &options)
{
    const QStringList range = target.split(QLatin1Char('-'));
    const QStringList parts = range.first().split(QLatin1Char('.'));
    auto bytes = std::make_shared<std::array<int, 4>>();
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        (*bytes)[size_t(i)] = qBound(0, parts[i].toInt(), 255);
    int low = 0, high = 255;
    if (range.size() == 2) {
        const int end = qBound(0, range[1].toInt(), 255);
        low = qMin((*bytes)[3], end);
        high = qMax((*bytes)[3], end);
        (*bytes)[3] = options.ascending ? low : high;
    }
    const QString prefix = QStringLiteral("%1.%2.%3.").arg((*bytes)[0]).arg((*bytes)[1]).arg((*bytes)[2]);
    SweepPlan plan;
    plan.range = QStringLiteral("%1%2-%1%3").arg(prefix).arg(low).arg(high);
    plan.next = [bytes, low, high, &options](bool &last) {
        const bool ascending = options.ascending;
        int &lastByte = (*bytes)[3];
        last = (ascending && lastByte >= high) || (!ascending && lastByte <= low);
        const int current[4] = {(*bytes)[0], (*bytes)[1], (*bytes)[2], lastByte};
        lastByte += ascending ? 1 : -1;
        return ipv4Address(current);
    };
    return plan;
}

SweepPlan listPlan(const QString &range, std::vector<IpAddress> addresses)
{
    auto list = std::make_shared<std::vector<IpAddress>>(std::move(addresses));
    auto at = std::make_shared<size_t>(0);
    SweepPlan plan;
    plan.range = range;
    plan.next = [list, at](bool &last) {
        const IpAddress address = (*list)[(*at)++];
        last = *at >= list->size();
        return address;
    };
    return plan;
}

// One echo to all nodes of the link: every host that answers asks for this
// computer's hardware address first, which leaves its own in the neighbour
// table.
SweepPlan discoveryPlan(ToolContext &ctx, const QString &interfaceName)
{
    SweepPlan plan;
    plan.range = QLatin1String(kDiscoverPrefix) + interfaceName;
    const unsigned index = if_nametoindex(interfaceName.toLocal8Bit().constData());
    if (index == 0) {
        plan.failure = QStringLiteral("No interface is named %1").arg(interfaceName);
        return plan;
    }
    const uint8_t allNodes[16] = {0xff, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    PostedEchoes echoes(ctx.icmp, 32);
    const uint32_t timeoutMs = uint32_t(ctx.options.scanner.timeout.load()) * 1000;
    if (!echoes.opened() || !echoes.post(IpAddress::fromIPv6(allNodes, index), timeoutMs)) {
        plan.failure = QStringLiteral("No echo could be sent to all nodes on %1").arg(interfaceName);
        return plan;
    }
    // The first answer ends the echo; the others come within moments of it.
    if (echoes.next(timeoutMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // What the kernel learnt from the link, not the entries set by hand.
    std::vector<IpAddress> found;
    for (const auto &[address, hardware] : neighbourTable(int(index), true))
        if (address.isV6())
            found.push_back(address);
    if (found.empty()) {
        plan.failure = QStringLiteral("No host answered on %1").arg(interfaceName);
        return plan;
    }
    std::sort(found.begin(), found.end());
    return listPlan(plan.range, std::move(found));
}

} // namespace

std::optional<std::pair<IpAddress, IpAddress>> ipv6Range(const QString &typed)
{
    std::optional<IpAddress> first, last;
    if (const qsizetype slash = typed.indexOf(QLatin1Char('/')); slash >= 0) {
        bool number = false;
        const int prefix = typed.mid(slash + 1).toInt(&number);
        first = IpAddress::parse(typed.left(slash));
        if (!number || prefix < 128 - 16 || prefix > 128 || !first || !first->isV6())
            return std::nullopt;
        const uint32_t hostBits = prefix == 128 ? 0 : (uint32_t(1) << (128 - prefix)) - 1;
        last = withLowWord(*first, lowWord(*first) | hostBits);
        first = withLowWord(*first, lowWord(*first) & ~hostBits);
    } else if (const qsizetype dash = typed.indexOf(QLatin1Char('-')); dash >= 0) {
        first = IpAddress::parse(typed.left(dash));
        last = IpAddress::parse(typed.mid(dash + 1));
    } else {
        first = last = IpAddress::parse(typed);
    }
    if (!first || !last || !first->isV6() || !last->isV6() || first->scopeId() || last->scopeId()
        || !std::equal(first->bytes().begin(), first->bytes().begin() + 12, last->bytes().begin()))
        return std::nullopt;
    if (*last < *first)
        std::swap(first, last);
    if (lowWord(*last) - lowWord(*first) >= kMostIpv6Addresses)
        return std::nullopt;
    return std::make_pair(*first, *last);
}

SweepPlan sweepPlanFor(ToolContext &ctx)
{
    const QString &target = ctx.state.target;
    if (target.startsWith(QLatin1String(kDiscoverPrefix)))
        return discoveryPlan(ctx, target.mid(int(std::strlen(kDiscoverPrefix))));
    if (const auto range = ipv6Range(target)) {
        const auto [first, last] = *range;
        std::vector<IpAddress> addresses;
        for (uint32_t word = lowWord(first);; ++word) {
            addresses.push_back(withLowWord(first, word));
            if (word == lowWord(last))
                break;
        }
        if (!ctx.options.scanner.ascending)
            std::reverse(addresses.begin(), addresses.end());
        return listPlan(first.toString() + QLatin1Char('-') + last.toString(), std::move(addresses));
    }
    return ipv4Plan(target, ctx.options.scanner);
}

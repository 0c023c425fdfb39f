#pragma once

#include "ipaddress.h"
#include "tooloptions.h"
#include "toolrun.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The addresses one Scanner sweep takes, one after the other.
struct SweepPlan {
    QString range; // what the range's last scan is kept under
    // The next address; `last` is set on the final one.
    std::function<IpAddress(bool &last)> next;
    QString failure; // why there is nothing to sweep; empty when there is
};

// The most addresses an IPv6 range may hold: a /64 cannot be swept.
constexpr uint32_t kMostIpv6Addresses = 65536;

// "FIRST-LAST" of IPv6 addresses that share their first 96 bits, at most
// kMostIpv6Addresses of them, or a block of /112 or longer; in order.
std::optional<std::pair<IpAddress, IpAddress>> ipv6Range(const QString &typed);

// The target's plan: "a.b.c.d" (to the end of its /24) or "a.b.c.d-e", the
// direction read for every address; an IPv6 "FIRST-LAST"; or
// "discover:INTERFACE", which sends one echo to all nodes (ff02::1) on that
// link and then sweeps the neighbours that made themselves known.
SweepPlan sweepPlanFor(ToolContext &ctx);

constexpr char kDiscoverPrefix[] = "discover:";

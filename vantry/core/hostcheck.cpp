#include "hostcheck.h"

#include "echocheck.h"
#include "resolver.h"

namespace {
constexpr int kEchoDataSize = 32;
}

HostCheckOutcome checkHost(const IcmpFunctions &icmp, const CheckRequest &request)
{
    // Either family, in the system's order: a host reached over IPv6 alone is checked over ICMPv6.
    const HostEntry entry = lookUpTarget(request.name, AddressFamily::Any);
    if (!entry.found)
        return {UnknownHost, {}, std::nullopt};
    const IpAddress address = entry.addresses.first();
    EchoSession session(icmp, kEchoDataSize);
    if (!session.opened())
        return {NoAnswer, QStringLiteral("Unable to open Ping service"), std::nullopt};
    if (!session.allocated())
        return {NoAnswer, QStringLiteral("Unable to allocate memory"), std::nullopt};
    // A router's error report or a failed send is just an attempt without an answer.
    for (uint32_t attempt = 0; attempt <= request.retries; ++attempt) {
        const EchoCheck check = checkEcho(session, address, request.timeout * 1000);
        if (check.outcome == EchoOutcome::Alive)
            return {Alive, {}, check.reply.roundTripUs};
    }
    return {NoAnswer, {}, std::nullopt};
}

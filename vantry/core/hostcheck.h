#pragma once

#include "hosttable.h"
#include "icmpbinding.h"
#include "ipaddress.h"

#include <optional>
#include <vector>

// The outcome of one check: a status, or the message that says why the check
// could not be made (the host then stays Checking).
struct HostCheckOutcome {
    HostStatus status = NoAnswer;
    QString failure;
    std::optional<uint32_t> roundTripUs; // the answering echo's (the median of several), when answered
    std::optional<CheckMeasure> measure; // when the rule sends several echoes
    int sent = 0;
    std::vector<uint32_t> answeredUs;
    IpAddress address;
};

// Resolves the host (a dotted address is taken as it is). With the request's
// rule asking for several echoes, sends that many of 32 bytes 200 ms apart
// and judges their loss and median round trip; else up to retries + 1,
// stopping at the first answer from its own address. Blocks for as long as
// that takes.
HostCheckOutcome checkHost(const IcmpFunctions &icmp, const CheckRequest &request);

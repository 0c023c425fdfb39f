#pragma once

#include "hosttable.h"
#include "icmpbinding.h"

#include <optional>

// The outcome of one check: a status, or the message that says why the check
// could not be made (the host then stays Checking).
struct HostCheckOutcome {
    HostStatus status = NoAnswer;
    QString failure;
    std::optional<uint32_t> roundTripUs; // the answering echo's, when alive
};

// Resolves the host (a dotted address is taken as it is) and sends it up to
// retries + 1 echoes of 32 bytes, stopping at the first answer from its own
// address. Blocks for as long as that takes.
HostCheckOutcome checkHost(const IcmpFunctions &icmp, const CheckRequest &request);

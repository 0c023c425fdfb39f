#pragma once

#include "ipaddress.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>

struct HostResult;

// What a host's checks add up to since Vantry started, for the metrics.
struct HostCounts {
    static constexpr int kBuckets = 20; // 50 µs doubling: the last ends near 26 s
    quint64 checks = 0;
    quint64 failures = 0;
    std::optional<uint32_t> roundTripUs; // the last answering check's
    quint64 probesSent = 0;
    quint64 probesReceived = 0;
    std::array<quint64, kBuckets> rttBuckets{}; // answers per bucket, not yet cumulative
    double rttSumSeconds = 0;

    void take(const HostResult &result);
};

// The upper bound of a round-trip bucket, in seconds.
double rttBucketBound(int bucket);

#pragma once

#include "hostrecord.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One check as history keeps it.
struct HistorySample {
    qint64 atMs = 0; // Unix time
    HostStatus status = NoResult;
    std::optional<uint32_t> roundTripUs;          // the median of the answers, when alive
    std::optional<double> lossPercent;            // when the check sent several echoes
    std::optional<uint32_t> fastestUs, slowestUs; // likewise, when some answered
    bool operator==(const HistorySample &other) const
    {
        return atMs == other.atMs && status == other.status && roundTripUs == other.roundTripUs
            && lossPercent == other.lossPercent && fastestUs == other.fastestUs && slowestUs == other.slowestUs;
    }
};

// A stretch of a host's history: one check (widthMs 0, with its status) or
// many rolled up.
struct HistoryBucket {
    qint64 startMs = 0;
    qint64 widthMs = 0;
    int checks = 0;
    int failures = 0;                             // checks that found the host down
    double lossPercent = 0;                       // echoes lost, over all the checks
    std::optional<double> minMs, medianMs, maxMs; // of the answers
    HostStatus status = NoResult;                 // a single check's
    qint64 endMs() const { return startMs + widthMs; }
    bool operator==(const HistoryBucket &other) const
    {
        return startMs == other.startMs && widthMs == other.widthMs && checks == other.checks
            && failures == other.failures && lossPercent == other.lossPercent && minMs == other.minMs
            && medianMs == other.medianMs && maxMs == other.maxMs && status == other.status;
    }
};

// A check as a bucket of one. A check that found the host down lost every
// echo; one from a single echo lost none when it answered.
HistoryBucket checkBucket(const HistorySample &sample);

// Rows taken together as one bucket: counts summed, loss over all checks, the
// fastest and the slowest kept, and the median of the rows' medians.
using HistoryRows = std::vector<HistoryBucket>;
HistoryBucket mergedBucket(HistoryRows::const_iterator first, HistoryRows::const_iterator last, qint64 startMs,
                           qint64 widthMs);

// The stored roll-ups, each built from the one before (the first from the
// checks) and kept for keptMs back from a host's newest check. Each width
// divides the next, so every bucket is whole buckets of the finer one.
struct RollUpLevel {
    qint64 widthMs;
    qint64 keptMs;
};
constexpr qint64 kHourMs = 3600 * 1000;
constexpr qint64 kDayMs = 24 * kHourMs;
constexpr std::array<RollUpLevel, 3> kRollUpLevels{{
    {5 * 60 * 1000, 14 * kDayMs},
    {kHourMs, 183 * kDayMs},
    {12 * kHourMs, 731 * kDayMs},
}};

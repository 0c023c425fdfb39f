#pragma once

#include "historystore.h"

#include <optional>
#include <vector>

// The spans the history graph shows.
enum class HistorySpan { Hour, Day, Week, Month };
qint64 spanMs(HistorySpan span);
// How many buckets a span is cut into: a minute, 15 minutes, an hour, 6 hours each.
int spanBuckets(HistorySpan span);

// One stretch of time: how many checks, how many failed, and the round-trip
// times (ms) of those answered.
struct HistoryBucket {
    qint64 startMs = 0;
    qint64 endMs = 0;
    int checks = 0;
    int failures = 0;
    std::optional<double> minMs, medianMs, maxMs;
};

// The span from fromMs to toMs cut into count equal buckets, samples sorted in.
std::vector<HistoryBucket> historyBuckets(const std::vector<HistorySample> &samples, qint64 fromMs, qint64 toMs,
                                          int count);

// The share of checks that found the host alive, in percent; none without checks.
std::optional<double> availabilityPercent(const std::vector<HistorySample> &samples);

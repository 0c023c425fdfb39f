#pragma once

#include "historystore.h"

#include <optional>
#include <vector>

// The spans the history graph shows.
enum class HistorySpan { Hour, Day, Week, Month, HalfYear, Year, TwoYears };
qint64 spanMs(HistorySpan span);
// How many buckets a span is cut into: a minute, 15 minutes, an hour, 6 hours,
// a day, a day and two days each.
int spanBuckets(HistorySpan span);

// The coarsest stored roll-up whose buckets are no wider than a bucket of
// bucketMs: 0 (the checks themselves) when none is.
qint64 rollUpWidthFor(qint64 bucketMs);

// The span from fromMs to toMs cut into count equal buckets, each made of the
// rows (checks or stored roll-ups) that start in it.
std::vector<HistoryBucket> historyBuckets(const std::vector<HistoryBucket> &rows, qint64 fromMs, qint64 toMs,
                                          int count);

// The share of a bucket's checks that found the host alive, in percent; none
// without checks.
std::optional<double> availabilityPercent(const HistoryBucket &whole);

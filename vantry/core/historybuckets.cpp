#include "historybuckets.h"

#include <algorithm>

qint64 spanMs(HistorySpan span)
{
    switch (span) {
    case HistorySpan::Hour: return kHourMs;
    case HistorySpan::Day: return kDayMs;
    case HistorySpan::Week: return 7 * kDayMs;
    case HistorySpan::Month: return 30 * kDayMs;
    case HistorySpan::HalfYear: return 183 * kDayMs;
    case HistorySpan::Year: return 365 * kDayMs;
    case HistorySpan::TwoYears: return 730 * kDayMs;
    }
    return kHourMs;
}

int spanBuckets(HistorySpan span)
{
    switch (span) {
    case HistorySpan::Hour: return 60;
    case HistorySpan::Day: return 96;
    case HistorySpan::Week: return 168;
    case HistorySpan::Month: return 120;
    case HistorySpan::HalfYear: return 183;
    case HistorySpan::Year:
    case HistorySpan::TwoYears: return 365;
    }
    return 60;
}

qint64 rollUpWidthFor(qint64 bucketMs)
{
    qint64 width = 0;
    for (const RollUpLevel &level : kRollUpLevels)
        if (level.widthMs <= bucketMs)
            width = level.widthMs;
    return width;
}

std::vector<HistoryBucket> historyBuckets(const std::vector<HistoryBucket> &rows, qint64 fromMs, qint64 toMs, int count)
{
    const size_t buckets = size_t(std::max(count, 1));
    const qint64 span = std::max<qint64>(toMs - fromMs, 1);
    std::vector<std::vector<HistoryBucket>> members(buckets);
    for (const HistoryBucket &row : rows)
        if (row.startMs >= fromMs && row.startMs <= toMs)
            members[std::min<size_t>(size_t((row.startMs - fromMs) * qint64(buckets) / span), buckets - 1)].push_back(
                row);
    std::vector<HistoryBucket> shown;
    shown.reserve(buckets);
    for (size_t i = 0; i < buckets; ++i) {
        const qint64 start = fromMs + span * qint64(i) / qint64(buckets);
        const qint64 end = fromMs + span * qint64(i + 1) / qint64(buckets);
        shown.push_back(mergedBucket(members[i].begin(), members[i].end(), start, end - start));
    }
    return shown;
}

std::optional<double> availabilityPercent(const HistoryBucket &whole)
{
    if (whole.checks == 0)
        return std::nullopt;
    return 100.0 * double(whole.checks - whole.failures) / double(whole.checks);
}

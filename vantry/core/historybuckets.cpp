#include "historybuckets.h"

#include <algorithm>

qint64 spanMs(HistorySpan span)
{
    constexpr qint64 hour = 3600 * 1000;
    switch (span) {
    case HistorySpan::Hour: return hour;
    case HistorySpan::Day: return 24 * hour;
    case HistorySpan::Week: return 7 * 24 * hour;
    case HistorySpan::Month: return 30 * 24 * hour;
    }
    return hour;
}

int spanBuckets(HistorySpan span)
{
    switch (span) {
    case HistorySpan::Hour: return 60;
    case HistorySpan::Day: return 96;
    case HistorySpan::Week: return 168;
    case HistorySpan::Month: return 120;
    }
    return 60;
}

std::vector<HistoryBucket> historyBuckets(const std::vector<HistorySample> &samples, qint64 fromMs, qint64 toMs,
                                          int count)
{
    std::vector<HistoryBucket> buckets(static_cast<size_t>(std::max(count, 1)));
    const qint64 span = std::max<qint64>(toMs - fromMs, 1);
    for (size_t i = 0; i < buckets.size(); ++i) {
        buckets[i].startMs = fromMs + span * qint64(i) / qint64(buckets.size());
        buckets[i].endMs = fromMs + span * qint64(i + 1) / qint64(buckets.size());
    }
    std::vector<std::vector<double>> times(buckets.size());
    for (const HistorySample &sample : samples) {
        if (sample.atMs < fromMs || sample.atMs > toMs)
            continue;
        const auto index =
            std::min<size_t>(size_t((sample.atMs - fromMs) * qint64(buckets.size()) / span), buckets.size() - 1);
        HistoryBucket &bucket = buckets[index];
        ++bucket.checks;
        if (!isAnswering(sample.status))
            ++bucket.failures;
        else if (sample.roundTripUs)
            times[index].push_back(*sample.roundTripUs / 1000.0);
    }
    for (size_t i = 0; i < buckets.size(); ++i) {
        std::vector<double> &rtts = times[i];
        if (rtts.empty())
            continue;
        std::sort(rtts.begin(), rtts.end());
        const size_t middle = rtts.size() / 2;
        buckets[i].minMs = rtts.front();
        buckets[i].maxMs = rtts.back();
        buckets[i].medianMs = rtts.size() % 2 ? rtts[middle] : (rtts[middle - 1] + rtts[middle]) / 2;
    }
    return buckets;
}

std::optional<double> availabilityPercent(const std::vector<HistorySample> &samples)
{
    if (samples.empty())
        return std::nullopt;
    const auto alive = std::count_if(samples.begin(), samples.end(),
                                     [](const HistorySample &sample) { return isAnswering(sample.status); });
    return 100.0 * double(alive) / double(samples.size());
}

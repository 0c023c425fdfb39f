#include "historyrow.h"

#include <algorithm>

namespace {

std::optional<double> inMs(const std::optional<uint32_t> &us)
{
    return us ? std::optional<double>(*us / 1000.0) : std::nullopt;
}

double medianOf(std::vector<double> &values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

HistoryBucket checkBucket(const HistorySample &sample)
{
    HistoryBucket bucket;
    bucket.startMs = sample.atMs;
    bucket.checks = 1;
    bucket.status = sample.status;
    const bool answering = isAnswering(sample.status);
    bucket.failures = answering ? 0 : 1;
    bucket.lossPercent = sample.lossPercent.value_or(answering ? 0.0 : 100.0);
    if (answering && sample.roundTripUs) {
        bucket.medianMs = inMs(sample.roundTripUs);
        bucket.minMs = inMs(sample.fastestUs ? sample.fastestUs : sample.roundTripUs);
        bucket.maxMs = inMs(sample.slowestUs ? sample.slowestUs : sample.roundTripUs);
    }
    return bucket;
}

HistoryBucket mergedBucket(HistoryRows::const_iterator first, HistoryRows::const_iterator last, qint64 startMs,
                           qint64 widthMs)
{
    HistoryBucket merged;
    merged.startMs = startMs;
    merged.widthMs = widthMs;
    double lost = 0;
    std::vector<double> medians;
    for (auto row = first; row != last; ++row) {
        merged.checks += row->checks;
        merged.failures += row->failures;
        lost += row->lossPercent * row->checks;
        if (!row->medianMs)
            continue;
        medians.push_back(*row->medianMs);
        // A damaged or older row may hold a median without its bounds: they are absent, not zero.
        if (row->minMs)
            merged.minMs = std::min(merged.minMs.value_or(*row->minMs), *row->minMs);
        if (row->maxMs)
            merged.maxMs = std::max(merged.maxMs.value_or(*row->maxMs), *row->maxMs);
    }
    if (merged.checks > 0)
        merged.lossPercent = lost / merged.checks;
    if (!medians.empty())
        merged.medianMs = medianOf(medians);
    return merged;
}

#include "latencysamples.h"

#include "icmpapi.h"

#include <algorithm>

LatencySamples latencySamples(const QList<LineRecord> &records, LatencyAxis axis)
{
    LatencySamples samples;
    int echo = 0;
    double sum = 0;
    for (const LineRecord &record : records) {
        const bool byHop = axis == LatencyAxis::Hop;
        const bool answer = byHop ? record.kind == LineKind::Hop : record.kind == LineKind::Reply;
        if (!answer && record.kind != LineKind::Timeout)
            continue;
        const int x = byHop ? record.hop : ++echo;
        if (answer && record.roundTripUs && (byHop || record.status == IP_SUCCESS)) {
            const double ms = *record.roundTripUs / 1000.0;
            samples.answered.append(QPointF(x, ms));
            sum += ms;
        } else {
            samples.lost.append(x);
        }
    }
    if (!samples.answered.isEmpty()) {
        const auto [least, most] =
            std::minmax_element(samples.answered.cbegin(), samples.answered.cend(),
                                [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        samples.minMs = least->y();
        samples.maxMs = most->y();
        samples.avgMs = sum / samples.answered.size();
    }
    return samples;
}

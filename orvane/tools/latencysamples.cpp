#include "latencysamples.h"

#include <QSet>

#include "icmpapi.h"
#include "runstatistics.h"

namespace {

LatencySamples withFigures(LatencySamples samples, const RunStatistics &statistics)
{
    samples.minMs = statistics.minMs();
    samples.avgMs = statistics.avgMs();
    samples.maxMs = statistics.maxMs();
    return samples;
}

} // namespace

LatencySamples latencySamples(const QList<LineRecord> &records, LatencyAxis axis)
{
    LatencySamples samples;
    int echo = 0;
    RunStatistics statistics;
    for (const LineRecord &record : records) {
        const bool byHop = axis == LatencyAxis::Hop;
        const bool answer = byHop ? record.kind == LineKind::Hop : record.kind == LineKind::Reply;
        if (!answer && record.kind != LineKind::Timeout)
            continue;
        const int x = byHop ? record.hop : ++echo;
        if (answer && record.roundTripUs && (byHop || record.status == IP_SUCCESS)) {
            const double ms = *record.roundTripUs / 1000.0;
            samples.answered.append(QPointF(x, ms));
            statistics.addAnswer(*record.roundTripUs);
        } else {
            samples.lost.append(x);
            statistics.addLoss();
        }
    }
    return withFigures(samples, statistics);
}

LatencySamples hopSamples(const HopWatch::HopRow &hop, const std::deque<RouteEvent> &events)
{
    LatencySamples samples;
    RunStatistics statistics;
    QSet<qint64> changedAt; // the rounds that first saw a new address here
    for (const RouteEvent &event : events)
        if (event.hop == hop.hop)
            changedAt.insert(event.atMs);
    int probe = 0;
    for (const HopWatch::Sample &sample : hop.recent) {
        ++probe;
        if (changedAt.remove(sample.atMs))
            samples.changes.append(QPointF(probe, sample.roundTripUs.value_or(0) / 1000.0));
        if (sample.roundTripUs) {
            samples.answered.append(QPointF(probe, *sample.roundTripUs / 1000.0));
            statistics.addAnswer(*sample.roundTripUs);
        } else {
            samples.lost.append(probe);
            statistics.addLoss();
        }
    }
    samples.subject = hop.seen.empty()
        ? QStringLiteral("Hop %1").arg(hop.hop)
        : QStringLiteral("Hop %1 (%2)").arg(hop.hop).arg(hop.seen.front().address.toString());
    return withFigures(samples, statistics);
}

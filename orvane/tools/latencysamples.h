#pragma once

#include "hopwatch.h"
#include "toolview.h"

#include <QList>
#include <QPointF>

// The round trips of one Ping or Trace run, read from its lines' records, as
// a latency graph shows them.
struct LatencySamples {
    QList<QPointF> answered;                // x: the echo's number (Ping) or the hop (Trace); y: milliseconds
    QList<int> lost;                        // x of every echo or hop without an answer
    double minMs = 0, avgMs = 0, maxMs = 0; // of the answered ones
    QString subject;                        // what they are of, where a graph must say it ("Hop 3 (198.18.2.2)")
    QList<QPointF> changes;                 // a watched hop's route changes: at the first probe from the new address
    int count() const { return static_cast<int>(answered.size() + lost.size()); }
};

enum class LatencyAxis { EchoNumber, Hop };

// Ping: every reply or timeout in order (an error from a router counts as
// lost). Trace: every hop at its number.
LatencySamples latencySamples(const QList<LineRecord> &records, LatencyAxis axis);
// A watched hop's probes of the last hour, numbered in the order sent, with
// the route changes at that hop among them.
LatencySamples hopSamples(const HopWatch::HopRow &hop, const std::deque<RouteEvent> &events = {});

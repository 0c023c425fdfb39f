#pragma once

#include "monitor.h"

#include "ipaddress.h"

#include <QHash>

#include <array>
#include <QString>

#include <vector>

// What the metrics count per host, fed by every finished check.
struct HostCounts {
    static constexpr int kBuckets = 20; // 50 µs doubling: the last ends near 26 s
    quint64 checks = 0;
    quint64 failures = 0;
    std::optional<uint32_t> roundTripUs; // the last answering check's
    quint64 probesSent = 0;
    quint64 probesReceived = 0;
    std::array<quint64, kBuckets> rttBuckets{}; // answers per bucket, not yet cumulative
    double rttSumSeconds = 0;
    IpAddress address; // the last one checked
};
// The upper bound of a round-trip bucket, in seconds.
double rttBucketBound(int bucket);

class CheckCounts {
public:
    void take(const HostResult &result);
    void forget(const QString &host) { counts_.remove(host); }
    HostCounts of(const QString &host) const { return counts_.value(host); }

private:
    QHash<QString, HostCounts> counts_;
};

// The hosts and their counts in the Prometheus text exposition format,
// version 0.0.4.
QString metricsText(const std::vector<HostRecord> &hosts, const CheckCounts &counts, bool running);

// A label value as the format needs it: backslash, double quote and line
// feed escaped.
QString labelValue(const QString &text);

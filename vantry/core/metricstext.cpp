#include "metricstext.h"

QString labelValue(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            escaped += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1Char(' '); // the format knows no escape for it
        else
            escaped += c;
    }
    return escaped;
}

namespace {

QString statusLabel(HostStatus status)
{
    switch (status) {
    case Checking: return QStringLiteral("checking");
    case Alive: return QStringLiteral("alive");
    case UnknownHost: return QStringLiteral("unknown");
    case NoAnswer: return QStringLiteral("no_answer");
    case Degraded: return QStringLiteral("degraded");
    case NoResult: break;
    }
    return QStringLiteral("none");
}

struct Family {
    const char *name;
    const char *type;
    const char *help;
};

// A host's labels: its name and description; for probes, also the address
// checked and its family.
struct HostLabels {
    QString plain, probe;
};

HostLabels hostLabels(const HostRecord &host)
{
    HostLabels made;
    made.plain =
        QStringLiteral("host=\"%1\",description=\"%2\"").arg(labelValue(host.name), labelValue(host.description));
    const IpAddress &address = host.address;
    const QString family = address.isNull() ? QString()
        : address.isV4()                    ? QStringLiteral("ipv4")
                                            : QStringLiteral("ipv6");
    made.probe = made.plain
        + QStringLiteral(",address=\"%1\",family=\"%2\"")
              .arg(labelValue(address.isNull() ? QString() : address.toString()), family);
    return made;
}

} // namespace

QString metricsText(const std::vector<HostRecord> &hosts, bool running)
{
    // Made once per host: a scrape writes each host's labels some thirty times.
    std::vector<HostLabels> made;
    made.reserve(hosts.size());
    for (const HostRecord &host : hosts)
        made.push_back(hostLabels(host));
    const auto labels = [&](const HostRecord &host) -> const QString & {
        return made[size_t(&host - hosts.data())].plain;
    };
    const auto probeLabels = [&](const HostRecord &host) -> const QString & {
        return made[size_t(&host - hosts.data())].probe;
    };
    QString text;
    text.reserve(qsizetype(hosts.size()) * 8000 + 4000);
    const auto family = [&](const Family &f) {
        text += QStringLiteral("# HELP %1 %2\n# TYPE %1 %3\n")
                    .arg(QLatin1String(f.name), QLatin1String(f.help), QLatin1String(f.type));
    };
    const auto sample = [&](const char *name, const QString &labelText, const QString &value) {
        text += QStringLiteral("%1{%2} %3\n").arg(QLatin1String(name), labelText, value);
    };

    family({"vantry_host_up", "gauge", "Whether the host answered its last check (1) or not (0)."});
    for (const HostRecord &host : hosts)
        sample("vantry_host_up", labels(host), isAnswering(host.status) ? QStringLiteral("1") : QStringLiteral("0"));
    family({"vantry_host_status", "gauge", "The host's status, as the status label; always 1."});
    for (const HostRecord &host : hosts)
        sample("vantry_host_status", labels(host) + QStringLiteral(",status=\"%1\"").arg(statusLabel(host.status)),
               QStringLiteral("1"));
    family({"vantry_host_rtt_seconds", "gauge", "Round-trip time of the host's last answered check."});
    for (const HostRecord &host : hosts)
        if (const auto us = host.counts.roundTripUs)
            sample("vantry_host_rtt_seconds", labels(host), QString::number(*us / 1e6, 'f', 6));
    family({"vantry_checks_total", "counter", "Checks of the host since Vantry started."});
    for (const HostRecord &host : hosts)
        sample("vantry_checks_total", labels(host), QString::number(host.counts.checks));
    family({"vantry_check_failures_total", "counter", "Checks of the host that found it not answering."});
    for (const HostRecord &host : hosts)
        sample("vantry_check_failures_total", labels(host), QString::number(host.counts.failures));
    family({"vantry_host_status_since_seconds", "gauge", "Unix time of the host's last status change."});
    for (const HostRecord &host : hosts)
        if (host.since.isValid())
            sample("vantry_host_status_since_seconds", labels(host), QString::number(host.since.toSecsSinceEpoch()));
    // Shaped as monitoring systems expect: the address checked and its family too.
    family({"vantry_host_state", "gauge", "The host's state: 1 for the current one of up, degraded, down, unknown."});
    for (const HostRecord &host : hosts) {
        const QString current = host.status == Alive ? QStringLiteral("up")
            : host.status == Degraded                ? QStringLiteral("degraded")
            : isDown(host.status)                    ? QStringLiteral("down")
                                                     : QStringLiteral("unknown");
        for (const char *state : {"up", "degraded", "down", "unknown"})
            sample("vantry_host_state", probeLabels(host) + QStringLiteral(",state=\"%1\"").arg(QLatin1String(state)),
                   current == QLatin1String(state) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    family({"vantry_probes_sent_total", "counter", "Echoes sent to the host since Vantry started."});
    for (const HostRecord &host : hosts)
        sample("vantry_probes_sent_total", probeLabels(host), QString::number(host.counts.probesSent));
    family({"vantry_probes_received_total", "counter", "Echoes the host answered since Vantry started."});
    for (const HostRecord &host : hosts)
        sample("vantry_probes_received_total", probeLabels(host), QString::number(host.counts.probesReceived));
    family({"vantry_probe_rtt_seconds", "histogram", "Round-trip times of the host's answered echoes."});
    for (const HostRecord &host : hosts) {
        const HostCounts &hostCounts = host.counts;
        quint64 cumulative = 0;
        for (int bucket = 0; bucket < HostCounts::kBuckets; ++bucket) {
            cumulative += hostCounts.rttBuckets[size_t(bucket)];
            sample("vantry_probe_rtt_seconds_bucket",
                   probeLabels(host) + QStringLiteral(",le=\"%1\"").arg(rttBucketBound(bucket), 0, 'g', 6),
                   QString::number(cumulative));
        }
        sample("vantry_probe_rtt_seconds_bucket", probeLabels(host) + QStringLiteral(",le=\"+Inf\""),
               QString::number(hostCounts.probesReceived));
        sample("vantry_probe_rtt_seconds_sum", probeLabels(host), QString::number(hostCounts.rttSumSeconds, 'f', 6));
        sample("vantry_probe_rtt_seconds_count", probeLabels(host), QString::number(hostCounts.probesReceived));
    }
    family({"vantry_monitor_running", "gauge", "Whether the monitor is started (1) or stopped (0)."});
    text += QStringLiteral("vantry_monitor_running %1\n").arg(running ? 1 : 0);
    return text;
}

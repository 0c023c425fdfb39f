#pragma once

#include "hostcounts.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

constexpr int kMaxHosts = 100;
constexpr int kMaxHostText = 80;

// What the latest check of a host found. The number is also the host's image
// in the Details list; 4 is never used.
// Degraded: it answers, but loses or is slow past the check rule's thresholds.
enum HostStatus : uint32_t { Checking = 0, Alive = 1, UnknownHost = 2, NoAnswer = 3, NoResult = 5, Degraded = 6 };

// The host answers, well or not.
inline bool isAnswering(HostStatus status)
{
    return status == Alive || status == Degraded;
}

// The host does not answer at all (its name may not even resolve).
inline bool isDown(HostStatus status)
{
    return status == NoAnswer || status == UnknownHost;
}

// The Details list's text for a status ("" for NoResult).
QString statusText(HostStatus status);
struct HostRecord;
// A change found but not yet confirmed by its checks: "No answer (1 of 2
// checks)"; empty when none waits.
QString pendingText(const HostRecord &host);

// Ranges the Add Host and Edit Host dialogs accept.
struct HostLimits {
    static constexpr uint32_t kMinInterval = 1, kMaxInterval = 360;
    static constexpr uint32_t kMinTimeout = 1, kMaxTimeout = 20;
    static constexpr uint32_t kMinRetries = 0, kMaxRetries = 5;
};

// A host's number for as long as Vantry runs; never given to another host.
using HostId = quint64;

// One monitored host: everything the monitor knows of it lives here, so
// removing the record forgets the host everywhere.
struct HostRecord {
    HostId id = 0;       // given by the table
    QString name;        // never changes once added; the history file knows the host by it
    QString description; // as typed
    HostStatus status = NoResult;
    QDateTime since;        // the last status change
    QDateTime checkStarted; // the start of the latest check
    QDateTime judgedAt;     // the end of the latest finished check
    uint32_t interval = 10; // minutes between checks
    uint32_t timeout = 5;   // seconds per echo
    uint32_t retries = 3;   // echoes after the first
    // The host's own Degraded thresholds, where it has them; else the rule's.
    std::optional<int> degradedLossPercent;
    std::optional<int> degradedRttMs;
    // The last check's measure, when it sent several echoes.
    std::optional<double> lossPercent;
    std::optional<uint32_t> medianUs;
    // A status checks found that is not reported yet, how many checks in a
    // row found it, how many it takes, and when the first of them ended.
    HostStatus candidate = NoResult;
    int streak = 0;
    int streakNeeded = 0;
    QDateTime candidateSince;
    IpAddress address;                // the last one checked
    QDateTime outageStarted;          // while reported not answering well: since when
    QDateTime mutedUntil;             // its alerts wait until then (invalid: not muted)
    QString parent;                   // the name of the host it is reached through (its router); empty: none
    HostStatus lastResult = NoResult; // the latest reported status, also while a check runs
    // While down from a check that found its parent down: the parent's name.
    // Its outage is the parent's, not its own to alert.
    QString behindParent;
    HostCounts counts;
};

#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

constexpr int kMaxHosts = 100;
constexpr int kMaxHostText = 80;

// What the latest check of a host found. The number is also the host's image
// in the Details list; 4 is never used.
enum HostStatus : uint32_t { Checking = 0, Alive = 1, UnknownHost = 2, NoAnswer = 3, NoResult = 5 };

// The Details list's text for a status ("" for NoResult).
QString statusText(HostStatus status);

// Ranges the Add Host and Edit Host dialogs accept.
struct HostLimits {
    static constexpr uint32_t kMinInterval = 1, kMaxInterval = 360;
    static constexpr uint32_t kMinTimeout = 1, kMaxTimeout = 20;
    static constexpr uint32_t kMinRetries = 0, kMaxRetries = 5;
};

// One monitored host.
struct HostRecord {
    QString name;        // never changes once added
    QString description; // as typed
    HostStatus status = NoResult;
    QDateTime since;        // the last status change
    QDateTime checkStarted; // the start of the latest check
    uint32_t interval = 10; // minutes between checks
    uint32_t timeout = 5;   // seconds per echo
    uint32_t retries = 3;   // echoes after the first
};

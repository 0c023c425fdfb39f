#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// The option values the main window holds for the whole run; their stored form
// and defaults belong to the settings store. Written by the window thread only.
// Numbers are atomics that workers read when they need them, so a change
// applied during a run reaches the next echo or hop; lists and texts reach a
// worker only as copies taken on the window thread when its run starts.

struct PingTraceOptions {
    std::atomic<int> packetsToSend{5};      // 1 to 50
    std::atomic<int> pingTimeout{5};        // seconds, 1 to 30
    std::atomic<int> packetSize{32};        // bytes, 8 to 512
    std::atomic<int> numberOfHops{30};      // 1 to 100
    std::atomic<int> traceParallel{1};      // Trace probes outstanding at once, 1 to 32
    std::atomic<bool> pingFirst{true};      // Daytime, Time, Services: one echo before connecting
    std::atomic<int> addressFamily{0};      // of a target's name: 0 any (system order), 4 IPv4 only, 6 IPv6 only
    std::atomic<int> watchIntervalMs{1000}; // Trace's watch: a round every so often, 100 to 60000
};

struct WhoisOptions {
    bool autodetect = true;
    QStringList servers; // at most 50
    QString server;
    int port = 43;
    bool followReferrals = true; // an answer's referral to another server is asked too
};

struct ScannerOptions {
    std::atomic<bool> ascending{true};
    std::atomic<bool> enabled{false};
    std::atomic<int> timeout{5};  // seconds, 1 to 30
    std::atomic<int> retries{0};  // 0 to 5
    std::atomic<int> parallel{1}; // addresses examined at once, 1 to 255
};

// One service to check: port (at most 7 digits), "TCP" or "UDP", description
// (at most 79 characters).
struct ServiceEntry {
    QString port;
    QString protocol;
    QString description;
    bool operator==(const ServiceEntry &other) const
    {
        return port == other.port && protocol == other.protocol && description == other.description;
    }
};

struct ServicesOptions {
    QList<ServiceEntry> services; // at most 100
};

struct OptionValues {
    PingTraceOptions pingTrace;
    WhoisOptions whois;
    ScannerOptions scanner;
    ServicesOptions services;
};

constexpr int kMaxWhoisServers = 50;
constexpr int kMaxServices = 100;

// The seven whois servers by role: a general registry, the American, European,
// Russian and Asia-Pacific registries, the military and the government ones.
QStringList defaultWhoisServers();
QList<ServiceEntry> defaultServices();

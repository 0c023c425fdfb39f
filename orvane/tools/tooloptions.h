#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>

// The option values the main window holds for the whole run; their stored form
// belongs to the settings store, their defaults to the option table. Written
// by the window thread only.
// Numbers are atomics that workers read when they need them, so a change
// applied during a run reaches the next echo or hop; lists and texts reach a
// worker only as copies taken on the window thread when its run starts.

struct PingTraceOptions {
    std::atomic<int> packetsToSend{};   // 1 to 50
    std::atomic<int> pingTimeout{};     // seconds, 1 to 30
    std::atomic<int> packetSize{};      // bytes, 8 to 512
    std::atomic<int> numberOfHops{};    // 1 to 100
    std::atomic<int> traceParallel{};   // Trace probes outstanding at once, 1 to 32
    std::atomic<bool> pingFirst{};      // Daytime, Time, Services: one echo before connecting
    std::atomic<int> addressFamily{};   // of a target's name: 0 any (system order), 4 IPv4 only, 6 IPv6 only
    std::atomic<int> watchIntervalMs{}; // Trace's watch: a round every so often, 100 to 60000
    std::atomic<int> watchProbes{};     // what the watch sends: WatchProbeKind
    std::atomic<int> timeProtocol{};    // what Time and Synchronize ask: TimeProtocolKind
};

// How Time reads a server's clock: RFC 868's Time service, or NTP.
enum TimeProtocolKind { TimeService = 0, TimeNtp = 1 };

// What Trace's watch probes each hop with: UDP passes where echoes are dropped.
enum WatchProbeKind { WatchIcmpEcho = 0, WatchUdp = 1 };

struct WhoisOptions {
    bool autodetect = false;
    QStringList servers; // at most 50
    QString server;
    int port = 0;
    bool followReferrals = false; // an answer's referral to another server is asked too
    QString rootServer;           // autodetect with referrals asks it first, and follows its referral
    // RDAP's bootstrap list, "SCOPE BASE_URL" an entry: a query it covers asks RDAP, not whois.
    QStringList rdapServers;
    QString rdapBase; // the report mode's --rdap: every query asks this base
};

struct ScannerOptions {
    std::atomic<bool> ascending{};
    std::atomic<bool> enabled{};
    std::atomic<int> timeout{};      // seconds, 1 to 30
    std::atomic<int> retries{};      // 0 to 5
    std::atomic<int> parallel{};     // addresses examined at once, 1 to 256: a whole /24
    std::atomic<bool> tcpFallback{}; // no echo answered: the ports below are tried
    QList<uint16_t> tcpPorts;        // at most kMaxScanPorts, each 1 to 65535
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

// The options sheet's pages, in their order.
enum OptionsPage { PingTracePosition = 0, WhoisPosition, ScannerPosition, ServicesPosition, OptionsPageCount };

// Made with the value each option's declaration gives a file without its key
// (optiontable.cpp): the one place a default is written.
struct OptionValues {
    OptionValues();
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
// An entry of RDAP's bootstrap list: "SCOPE BASE_URL", the URL http or https.
bool isRdapEntry(const QString &entry);
QList<ServiceEntry> defaultServices();

constexpr int kMaxScanPorts = 16;
QList<uint16_t> defaultScanPorts();
// "22, 80, 443": ports 1 to 65535 separated by commas or blanks, at least one
// and at most kMaxScanPorts; nothing for anything else.
std::optional<QList<uint16_t>> parseScanPorts(const QString &text);
QString scanPortsText(const QList<uint16_t> &ports);

#pragma once

#include "postedechoes.h"

#include <time.h>

#include <chrono>
#include <map>
#include <optional>

// Datagrams to unlikely ports of one host, each with a hop limit of its own,
// for paths that drop echoes. The answers (time exceeded from a router on the
// way, port unreachable from the host) come back on the socket's error queue,
// so no privilege is needed; a probe is known again by its destination port.
// Used like PostedEchoes: post many, then take them as they end.
class UdpProbes {
public:
    UdpProbes(int family, int payloadSize);
    ~UdpProbes();
    UdpProbes(const UdpProbes &) = delete;
    UdpProbes &operator=(const UdpProbes &) = delete;

    bool opened() const { return fd_ >= 0; }

    // Sends one probe with hop limit ttl; its number, or nothing when it
    // could not be sent.
    std::optional<uint16_t> post(const IpAddress &destination, uint32_t timeoutMs, int ttl);
    // The next probe to end within waitMs, if any: answered (the answer's
    // sender in reply.from) or timed out.
    std::optional<PostedEchoes::Ended> next(uint32_t waitMs);

    int outstanding() const { return int(probes_.size()); }

private:
    using Clock = std::chrono::steady_clock;
    struct Probe {
        Clock::time_point sent;
        Clock::time_point deadline;
    };
    std::optional<PostedEchoes::Ended> takeAnswer(int flags);
    std::optional<PostedEchoes::Ended> takeExpired();
    // arrived: when the kernel took the answer in, where it said.
    PostedEchoes::Ended answered(uint16_t port, const IpAddress &from, uint32_t status, const timespec *arrived);

    int fd_ = -1;
    int family_;
    std::vector<uint8_t> payload_;
    std::map<uint16_t, Probe> probes_; // by destination port
    uint16_t nextPort_;
};

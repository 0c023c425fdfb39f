#pragma once

#include "ipaddress.h"

#include <QList>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// TCP connections tried to the ports of many addresses at once, without
// waiting on any: an address whose port accepts or refuses a connection is
// there, even when it drops echoes.
class PortKnocks {
public:
    using Clock = std::chrono::steady_clock;
    struct Answer {
        uint16_t port = 0;
        bool accepted = false; // false: refused
    };
    struct Ended {
        uint64_t key;
        std::optional<Answer> answer; // none: every port failed or time ran out
    };

    PortKnocks() = default;
    PortKnocks(const PortKnocks &) = delete;
    PortKnocks &operator=(const PortKnocks &) = delete;
    ~PortKnocks();

    // Starts connecting to every port of address, to end by deadline; false
    // when the sockets cannot be had now (too many open): try again later.
    bool start(uint64_t key, const IpAddress &address, const QList<uint16_t> &ports, Clock::time_point deadline);
    // The addresses whose knocks ended since the last call (never waits).
    std::vector<Ended> takeEnded();
    // Forgets an address's knocks (its echo answered first).
    void cancel(uint64_t key);
    bool running() const { return !knocks_.empty(); }

private:
    struct Knock {
        Clock::time_point deadline;
        std::vector<std::pair<int, uint16_t>> sockets; // descriptor, port; in the list's order
        std::optional<Answer> answer;
    };
    static void closeAll(Knock &knock);

    std::map<uint64_t, Knock> knocks_;
    int open_ = 0;
};

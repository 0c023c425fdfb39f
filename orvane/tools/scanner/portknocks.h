#pragma once

#include "ipaddress.h"

#include <QList>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// TCP connections tried to the ports of many addresses at once, without
// waiting on any: an address whose port accepts or refuses a connection is
// there, even when it drops echoes. An address's first port is tried first,
// its others shortly after.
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

    PortKnocks();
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
        IpAddress address;
        QList<uint16_t> waiting;                       // ports not tried yet, in the list's order
        Clock::time_point othersAt;                    // when the waiting ports are tried
        std::vector<std::pair<int, uint16_t>> sockets; // descriptor, port; in the list's order
        std::optional<Answer> answer;
    };
    // Starts connections to the next `count` waiting ports.
    void connectWaiting(uint64_t key, Knock &knock, int count);
    void closeAll(Knock &knock);

    // The connections under way, watched together: a batch looks only at
    // those that ended, however many there are.
    int epoll_ = -1;
    std::map<uint64_t, Knock> knocks_;
    std::unordered_map<int, uint64_t> owners_; // descriptor to its knock
    int open_ = 0;                             // sockets under way
    int waiting_ = 0;                          // ports waiting their turn, their sockets counted in advance
};

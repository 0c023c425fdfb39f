#pragma once

#include "resolver.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Reverse lookups on worker threads that serve one address after another: a
// thread starts only while every one is busy, up to a limit, so a quick name
// server is served by a thread or two and a slow one by many at once.
class NameLookups {
public:
    NameLookups();
    // Idle workers leave at once, busy ones after their lookup.
    ~NameLookups();
    NameLookups(const NameLookups &) = delete;
    NameLookups &operator=(const NameLookups &) = delete;

    void lookUp(uint64_t key, const IpAddress &address, int threadLimit);
    // The lookups ended so far, waiting for one until `until` when none has.
    std::vector<std::pair<uint64_t, HostEntry>> takeEnded(std::chrono::steady_clock::time_point until);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    int threads_ = 0;
};

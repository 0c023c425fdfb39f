#pragma once

#include "resolver.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Reverse lookups on worker threads that serve one address after another.
// One thread starts with the first lookups; more start only for lookups left
// waiting, up to a limit: a quick name server is served by a thread or two
// and a slow one by many at once.
class NameLookups {
public:
    using Clock = std::chrono::steady_clock;
    using Key = std::uintptr_t; // the caller's, as a line of a view is

    NameLookups();
    // Idle workers leave at once, busy ones after their lookup.
    ~NameLookups();
    NameLookups(const NameLookups &) = delete;
    NameLookups &operator=(const NameLookups &) = delete;

    // Queues lookups together: the workers are woken once for all of them.
    void lookUp(const std::vector<std::pair<Key, IpAddress>> &addresses, int threadLimit);
    // Starts a thread for each lookup that has waited too long, up to the limit.
    void keepUp(int threadLimit);
    // The lookups ended so far, waiting for one until `until` when none has.
    std::vector<std::pair<Key, HostEntry>> takeEnded(Clock::time_point until);

private:
    struct Shared;
    void startThreads(int count);

    std::shared_ptr<Shared> shared_;
    int threads_ = 0;
};

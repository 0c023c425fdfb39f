#pragma once

#include <atomic>

// Written by the window thread only; workers read each value when they need it,
// so a change applied during a run reaches the next echo or hop.
struct PingTraceOptions {
    std::atomic<int> packetsToSend{5}; // 1 to 50
    std::atomic<int> pingTimeout{5};   // seconds, 1 to 30
    std::atomic<int> packetSize{32};   // bytes, 8 to 512
    std::atomic<int> numberOfHops{30}; // 1 to 100
};

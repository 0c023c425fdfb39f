#pragma once

#include "icmpapi.h"

#include <cstdint>
#include <memory>

// The 512-byte request pattern every echo sends a prefix of.
const uint8_t *echoRequestData();
constexpr int kEchoRequestCapacity = 512;

// A zero-filled reply buffer of request size + 28 bytes; null when it cannot be had.
std::unique_ptr<uint8_t[]> allocateReplyBuffer(int requestSize);

inline const ICMP_ECHO_REPLY &firstReply(const std::unique_ptr<uint8_t[]> &buffer)
{
    return *reinterpret_cast<const ICMP_ECHO_REPLY *>(buffer.get());
}

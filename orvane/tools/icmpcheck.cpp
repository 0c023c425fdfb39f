#include "icmpcheck.h"

#include <array>
#include <new>

const uint8_t *echoRequestData()
{
    static const auto pattern = [] {
        std::array<uint8_t, kEchoRequestCapacity> bytes;
        bytes.fill(0xAA);
        return bytes;
    }();
    return pattern.data();
}

std::unique_ptr<uint8_t[]> allocateReplyBuffer(int requestSize)
{
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[requestSize + sizeof(ICMP_ECHO_REPLY)]());
}

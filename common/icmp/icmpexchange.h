// What the ICMP library's entries share: a family's socket, one request in
// flight, and how answers are matched to it.
#pragma once

#include "icmpapi.h"

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace icmp {

using Clock = std::chrono::steady_clock;

constexpr size_t kIcmpHeader = 8;
constexpr size_t kMaxPacket = 65536;

// One family's socket of a handle: an unprivileged datagram socket where
// net.ipv4.ping_group_range admits the caller (it governs ICMPv6 too; the
// kernel then routes only this socket's answers to it), else a raw socket,
// on which every ICMP packet of the host arrives.
struct FamilySocket {
    int fd = -1;
    int family = AF_INET;
    bool raw = false;
    int defaultHops = 64; // TTL or hop limit of the system
};

// Opens the socket of family; false (errno set) when neither kind may be had.
bool openFamilySocket(int family, FamilySocket &socket);

// One request in flight: what a matching answer must look like and where it goes.
struct Exchange {
    const FamilySocket &socket;
    uint16_t ident; // raw sockets only: datagram sockets get theirs from the kernel
    uint16_t sequence;
    const sockaddr_storage &destination;
    const uint8_t *payload;
    uint16_t payloadSize;
    uint8_t *replyBuffer;
    uint32_t replySize;
    Clock::time_point sent;
};

// Reads one waiting packet (or queued error) of the exchange's socket; true
// when it answers the exchange, whose reply record is then filled.
bool takeAnswer(const Exchange &ex, bool fromErrorQueue);

// The Internet checksum, in network order.
uint16_t checksum(const uint8_t *data, size_t length);

} // namespace icmp

// What the ICMP library's entries share: a handle and its family sockets,
// one request in flight, and how answers are matched to it.
#pragma once

#include "icmpapi.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icmp {

using Clock = std::chrono::steady_clock;

constexpr size_t kIcmpHeader = 8;
constexpr size_t kMaxPacket = 65536;
// Room for the IP header (IPv4 with options, or IPv6) and the ICMP header.
constexpr size_t kMaxRequestSize = kMaxPacket - 20 - kIcmpHeader - 40;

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

// A request sent without waiting, until its answer is read or its time is up.
struct PostedRequest {
    uint16_t sequence = 0;
    sockaddr_storage destination{};
    std::vector<uint8_t> payload;
    std::chrono::steady_clock::time_point sent;
    std::chrono::steady_clock::time_point deadline;
};

struct IcmpHandle {
    FamilySocket v4;
    FamilySocket v6;    // opened on the first IPv6 echo
    uint16_t ident = 0; // raw sockets only: datagram sockets get theirs from the kernel
    uint16_t sequence = 0;
    std::vector<PostedRequest> posted;
    std::vector<uint8_t> receiveBuffer; // for posted requests' answers, made on the first
    ~IcmpHandle();
};

// Checks a caller's destination and copies it; false (errno EAFNOSUPPORT) for
// a family other than IPv4 and IPv6 or a short address.
bool copyDestination(const sockaddr *destination, uint32_t destinationSize, sockaddr_storage &to);
// The handle's socket for a family, set up for the next request's options;
// null (errno set) when it cannot be opened or the options not applied.
const FamilySocket *socketFor(IcmpHandle &handle, int family, const IP_OPTION_INFORMATION *options);
// The echo request packet: ICMPv6's sum is the kernel's (it covers a pseudo-header).
std::vector<uint8_t> echoRequest(int family, uint16_t ident, uint16_t sequence, const void *data, uint16_t size);
// Sends a request, once more when the first attempt met an error left over
// from an earlier one.
bool sendPacket(const FamilySocket &socket, const std::vector<uint8_t> &packet, const sockaddr_storage &to);
// The status of a request that could not be sent.
uint32_t statusForSendError(int error);
bool validHandle(HANDLE handle);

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

struct ControlData {
    uint8_t hops = 0;
    uint8_t tos = 0;
    const sock_extended_err *error = nullptr;
    // When the kernel took the packet in (the system clock), where it said.
    bool stamped = false;
    timespec arrived{};
};

// One packet, or one queued error, as read from a socket.
struct Received {
    const uint8_t *data = nullptr;
    size_t length = 0;
    sockaddr_storage from{};
    ControlData control; // its error points into controlBuffer
    bool fromErrorQueue = false;
    alignas(cmsghdr) uint8_t controlBuffer[512];
};

// Reads what waits on the socket into buffer; false when nothing usable came.
bool receive(const FamilySocket &socket, bool fromErrorQueue, uint8_t *buffer, size_t size, Received &packet);
// True when the packet answers the exchange, whose reply record is then filled.
bool answers(const Exchange &ex, const Received &packet);

// Sends a request and keeps it among the handle's posted ones until its
// answer is read or timeoutMs have passed; false (errno set) when not sent.
bool post(IcmpHandle &handle, const FamilySocket &socket, const sockaddr_storage &to, const void *data, uint16_t size,
          uint32_t timeoutMs, uint16_t &sequence);
// Waits until waitEnds at most for a posted request to end: 1 with its
// sequence and reply record (IP_REQ_TIMED_OUT when its time ran out), else 0
// with errno ETIMEDOUT, or ENOENT when none is posted.
uint32_t nextEnd(IcmpHandle &handle, void *replyBuffer, uint32_t replySize, Clock::time_point waitEnds,
                 uint16_t *sequence);

// The Internet checksum, in network order.
uint16_t checksum(const uint8_t *data, size_t length);

} // namespace icmp

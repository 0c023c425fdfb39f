#pragma once

#include "icmpbinding.h"
#include "ipaddress.h"

#include <atomic>
#include <cstdint>
#include <memory>

constexpr int kEchoRequestCapacity = 512;

// What came back for one echo, as data.
struct EchoReply {
    IpAddress from;      // the destination, or a router's error
    uint32_t status = 0; // IP_SUCCESS or one of the IP_ codes
    uint32_t roundTripUs = 0;
    uint16_t dataSize = 0;
    uint8_t ttl = 0; // TTL, or the IPv6 hop limit
    uint32_t roundTripMs() const { return roundTripUs / 1000; }
};

// The request pattern: kEchoRequestCapacity bytes of 0xAA.
const uint8_t *echoRequestData();
// The reply record at the start of a reply buffer, as data.
EchoReply echoReplyFrom(const uint8_t *buffer);

// One ICMP handle and its reply buffer for a run; both are released when the
// session ends.
class EchoSession {
public:
    EchoSession(const IcmpFunctions &icmp, int requestSize);
    ~EchoSession();
    EchoSession(const EchoSession &) = delete;
    EchoSession &operator=(const EchoSession &) = delete;

    bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool allocated() const { return buffer_ != nullptr; }

    // One echo of the 0xAA pattern; the number of replies (0 or 1).
    uint32_t send(const IpAddress &destination, uint32_t timeoutMs, const IP_OPTION_INFORMATION *options = nullptr);
    // The latest echo's reply.
    EchoReply reply() const;

private:
    const IcmpFunctions &icmp_;
    int requestSize_;
    HANDLE handle_;
    std::unique_ptr<uint8_t[]> buffer_;
};

// What an echo check found out about its destination.
enum class EchoOutcome {
    Alive,           // the destination itself answered
    NoAnswer,        // every attempt timed out
    AnsweredByOther, // someone else answered for it (a router's error, a TTL expiring)
    SendFailed       // the request could not be sent at all (no route, not allowed, ...)
};

struct EchoCheck {
    EchoOutcome outcome = EchoOutcome::NoAnswer;
    EchoReply reply;      // the answer, unless there was none
    bool stopped = false; // no answer, and attempts were left untried on request
    int error = 0;        // errno, when the send failed
};

// Up to attempts echoes, one after another, until one is answered. ttl 0 keeps
// the system's default. With keepGoing, a cleared flag ends the attempts early.
EchoCheck checkEcho(EchoSession &session, const IpAddress &destination, uint32_t timeoutMs, int attempts = 1,
                    int ttl = 0, const std::atomic<int> *keepGoing = nullptr);

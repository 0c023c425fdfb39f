#pragma once

#include "echocheck.h"

#include <optional>

// Many echoes of one handle in flight at once, each ending with its answer or
// its timeout; for sweeps, where a thread per address would cost more than
// the echoes themselves.
class PostedEchoes {
public:
    PostedEchoes(const IcmpFunctions &icmp, int requestSize);
    ~PostedEchoes();
    PostedEchoes(const PostedEchoes &) = delete;
    PostedEchoes &operator=(const PostedEchoes &) = delete;

    bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }

    // Sends one echo of the 0xAA pattern (ttl 0: the system's); its number, or
    // nothing (errno set) when it could not be sent.
    std::optional<uint16_t> post(const IpAddress &destination, uint32_t timeoutMs, int ttl = 0);

    struct Ended {
        uint16_t sequence = 0;
        bool answered = false; // else its time ran out
        EchoReply reply;
    };
    // The next posted echo to end within waitMs, if any.
    std::optional<Ended> next(uint32_t waitMs);

    int outstanding() const { return outstanding_; }

private:
    const IcmpFunctions &icmp_;
    int requestSize_;
    HANDLE handle_;
    std::vector<uint8_t> buffer_;
    int outstanding_ = 0;
};

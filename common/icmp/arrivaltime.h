// Round trips that end when the kernel took the answer in, not when it was
// read: a reader busy elsewhere (a name lookup, a full window) adds nothing.
// Header only: the ICMP library and the tools' own probes share it.
#pragma once

#include <sys/socket.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace arrival {

// Asks the socket to stamp what arrives (the system clock, to the nanosecond).
inline void askForStamps(int fd)
{
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

// The stamp a control message carries, if it is one.
inline bool readStamp(const cmsghdr *header, timespec &arrived)
{
    if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_TIMESTAMPNS
        || header->cmsg_len < CMSG_LEN(sizeof(timespec)))
        return false;
    std::memcpy(&arrived, CMSG_DATA(header), sizeof arrived);
    return true;
}

// From sent to the answer's arrival, in microseconds: the time it waited
// before it was read is taken off. Without a stamp, or with a system clock
// set meanwhile, the time until now stands.
inline uint32_t roundTripUs(std::chrono::steady_clock::time_point sent, const timespec *arrived)
{
    using std::chrono::microseconds;
    const auto elapsed = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - sent);
    if (!arrived)
        return static_cast<uint32_t>(elapsed.count());
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto waited = std::chrono::duration_cast<microseconds>(
        std::chrono::seconds(now.tv_sec - arrived->tv_sec) + std::chrono::nanoseconds(now.tv_nsec - arrived->tv_nsec));
    if (waited.count() < 0 || waited > elapsed)
        return static_cast<uint32_t>(elapsed.count());
    return static_cast<uint32_t>((elapsed - waited).count());
}

} // namespace arrival

// Requests in flight and their ends: many of one handle at once, so a sweep
// needs one thread and one socket per family instead of one each per
// address; a waiting echo is one such request waited for. Every posted
// request ends exactly once: with its answer, or with IP_REQ_TIMED_OUT once
// its time is up.

#include "icmpexchange.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#define ICMP_EXPORT extern "C" __attribute__((visibility("default")))

using namespace icmp;

namespace {

Exchange exchangeOf(const FamilySocket &socket, const IcmpHandle &handle, const PostedRequest &request,
                    void *replyBuffer, uint32_t replySize)
{
    return Exchange{socket,
                    handle.ident,
                    request.sequence,
                    request.destination,
                    request.payload.data(),
                    static_cast<uint16_t>(request.payload.size()),
                    static_cast<uint8_t *>(replyBuffer),
                    replySize,
                    request.sent};
}

constexpr int kNothingWaiting = -2;
// Packets read at most in one wake, so that a flood cannot hold the caller.
constexpr int kMostReadsPerWake = 4096;

// Reads one packet of the socket; the index of the posted request it answers
// (its reply record filled), -1 for a packet of no posted request, or
// kNothingWaiting.
int takePostedAnswer(IcmpHandle &handle, const FamilySocket &socket, bool fromErrorQueue, void *replyBuffer,
                     uint32_t replySize)
{
    Received packet;
    errno = 0;
    if (!receive(socket, fromErrorQueue, handle.receiveBuffer.data(), handle.receiveBuffer.size(), packet))
        return errno == 0 ? -1 : kNothingWaiting; // a short packet was read; else nothing (more) to read
    for (size_t i = 0; i < handle.posted.size(); ++i) {
        const PostedRequest &request = handle.posted[i];
        if (request.destination.ss_family == socket.family
            && answers(exchangeOf(socket, handle, request, replyBuffer, replySize), packet))
            return static_cast<int>(i);
    }
    return -1;
}

// Waits until a socket has something or the time comes; the index of the
// request answered, or -1.
int pollForAnswer(IcmpHandle &handle, Clock::time_point until, void *replyBuffer, uint32_t replySize)
{
    pollfd fds[2];
    const FamilySocket *sockets[2];
    nfds_t count = 0;
    for (const FamilySocket *socket : {&handle.v4, &handle.v6})
        if (socket->fd >= 0) {
            sockets[count] = socket;
            fds[count++] = pollfd{socket->fd, POLLIN, 0};
        }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (poll(fds, count, static_cast<int>(std::max<long long>(left, 0))) <= 0)
        return -1;
    for (nfds_t i = 0; i < count; ++i) {
        const FamilySocket &socket = *sockets[i];
        // Everything waiting is read before a request is let time out: a
        // late reader must not lose an answer queued behind stale ones. A raw
        // socket's pending error is read (and cleared) by an ordinary receive.
        for (const bool errorQueue : {true, false}) {
            if (errorQueue && (socket.raw || !(fds[i].revents & POLLERR)))
                continue;
            for (int taken = -1, reads = 0; taken != kNothingWaiting && reads < kMostReadsPerWake; ++reads) {
                taken = takePostedAnswer(handle, socket, errorQueue, replyBuffer, replySize);
                if (taken >= 0)
                    return taken;
            }
        }
    }
    return -1;
}

uint32_t endPosted(IcmpHandle &handle, size_t index, uint16_t *sequence)
{
    if (sequence)
        *sequence = handle.posted[index].sequence;
    handle.posted.erase(handle.posted.begin() + static_cast<std::ptrdiff_t>(index));
    return 1;
}

} // namespace

namespace icmp {

bool post(IcmpHandle &handle, const FamilySocket &socket, const sockaddr_storage &to, const void *data, uint16_t size,
          uint32_t timeoutMs, uint16_t &sequence)
{
    if (handle.receiveBuffer.empty())
        handle.receiveBuffer.resize(kMaxPacket);
    PostedRequest request;
    request.destination = to;
    request.sequence = ++handle.sequence;
    const auto *bytes = static_cast<const uint8_t *>(data);
    request.payload.assign(bytes, bytes + size);
    const std::vector<uint8_t> packet = echoRequest(socket.family, handle.ident, request.sequence, data, size);
    request.sent = Clock::now();
    if (!sendPacket(socket, packet, to))
        return false;
    request.deadline = request.sent + std::chrono::milliseconds(timeoutMs);
    sequence = request.sequence;
    handle.posted.push_back(std::move(request));
    return true;
}

uint32_t nextEnd(IcmpHandle &handle, void *replyBuffer, uint32_t replySize, Clock::time_point waitEnds,
                 uint16_t *sequence)
{
    for (;;) {
        if (handle.posted.empty()) {
            errno = ENOENT;
            return 0;
        }
        std::memset(replyBuffer, 0, replySize);
        const auto due =
            std::min_element(handle.posted.begin(), handle.posted.end(),
                             [](const PostedRequest &a, const PostedRequest &b) { return a.deadline < b.deadline; });
        // An answer already waiting counts before a time that has just run out.
        const int answered = pollForAnswer(handle, std::min(due->deadline, waitEnds), replyBuffer, replySize);
        if (answered >= 0)
            return endPosted(handle, static_cast<size_t>(answered), sequence);
        const auto now = Clock::now();
        if (due->deadline <= now) {
            static_cast<ICMP_ECHO_REPLY_EX *>(replyBuffer)->Status = IP_REQ_TIMED_OUT;
            return endPosted(handle, static_cast<size_t>(due - handle.posted.begin()), sequence);
        }
        if (waitEnds <= now) {
            errno = ETIMEDOUT;
            return 0;
        }
    }
}

} // namespace icmp

ICMP_EXPORT int IcmpPostEcho(HANDLE icmpHandle, const struct sockaddr *destination, uint32_t destinationSize,
                             const void *requestData, uint16_t requestSize, const IP_OPTION_INFORMATION *requestOptions,
                             uint32_t timeoutMs, uint16_t *sequence)
{
    if (!validHandle(icmpHandle))
        return 0;
    if (!destination || !sequence || (requestSize && !requestData) || requestSize > kMaxRequestSize) {
        errno = EINVAL;
        return 0;
    }
    auto *handle = static_cast<IcmpHandle *>(icmpHandle);
    sockaddr_storage to;
    const FamilySocket *socket = nullptr;
    return copyDestination(destination, destinationSize, to)
        && (socket = socketFor(*handle, to.ss_family, requestOptions))
        && post(*handle, *socket, to, requestData, requestSize, timeoutMs, *sequence);
}

ICMP_EXPORT uint32_t IcmpNextEcho(HANDLE icmpHandle, void *replyBuffer, uint32_t replySize, uint32_t waitMs,
                                  uint16_t *sequence)
{
    if (!validHandle(icmpHandle))
        return 0;
    if (!replyBuffer || replySize < sizeof(ICMP_ECHO_REPLY_EX)) {
        errno = EINVAL;
        return 0;
    }
    return nextEnd(*static_cast<IcmpHandle *>(icmpHandle), replyBuffer, replySize,
                   Clock::now() + std::chrono::milliseconds(waitMs), sequence);
}

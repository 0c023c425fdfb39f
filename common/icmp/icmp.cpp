// ICMP echo over Linux sockets, IPv4 and IPv6. Each handle owns one socket
// per family, the IPv6 one opened on its first use (icmpsockets.cpp); answers
// are picked out by identifier, sequence number, destination and payload
// (icmpanswers.cpp), so nothing crosses between handles or families.

#include "icmpapi.h"
#include "icmpexchange.h"

#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/ip.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#define ICMP_EXPORT extern "C" __attribute__((visibility("default")))

static_assert(sizeof(IP_OPTION_INFORMATION) == 8, "options record must stay 8 bytes");
static_assert(sizeof(ICMP_ECHO_REPLY) == 28, "reply record must stay 28 bytes");

using namespace icmp;

namespace {

uint16_t nextIdent()
{
    // Distinct per handle inside one process; random start to keep clear of others.
    static std::atomic<uint16_t> counter{static_cast<uint16_t>(std::random_device{}())};
    return counter.fetch_add(1);
}

// An error that came for an earlier request (after its echo had timed out)
// must not fail this one: clear the socket's pending error and its queue.
void forgetEarlierErrors(const FamilySocket &socket)
{
    int pending = 0;
    socklen_t size = sizeof pending;
    getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &pending, &size);
    if (socket.raw)
        return;
    uint8_t data[64]; // the rest of a longer message is dropped with it
    alignas(cmsghdr) uint8_t control[512];
    iovec iov{data, sizeof data};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    for (;;) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        if (recvmsg(socket.fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
    }
}

// TTL (or hop limit) and type of service of the next request. An echo with
// another TTL than asked would mislead a trace, so a refusal fails the echo.
bool applyOptions(const FamilySocket &socket, const IP_OPTION_INFORMATION *options)
{
    const int hops = options && options->Ttl ? options->Ttl : socket.defaultHops;
    const int tos = options ? options->Tos : 0;
    if (socket.family == AF_INET) {
        setsockopt(socket.fd, SOL_IP, IP_TOS, &tos, sizeof tos);
        return setsockopt(socket.fd, SOL_IP, IP_TTL, &hops, sizeof hops) == 0;
    }
    setsockopt(socket.fd, SOL_IPV6, IPV6_TCLASS, &tos, sizeof tos);
    return setsockopt(socket.fd, SOL_IPV6, IPV6_UNICAST_HOPS, &hops, sizeof hops) == 0;
}

} // namespace

namespace icmp {

IcmpHandle::~IcmpHandle()
{
    for (const int fd : {v4.fd, v6.fd})
        if (fd >= 0)
            close(fd);
}

bool validHandle(HANDLE handle)
{
    if (handle && handle != INVALID_HANDLE_VALUE)
        return true;
    errno = EBADF;
    return false;
}

bool copyDestination(const sockaddr *destination, uint32_t destinationSize, sockaddr_storage &to)
{
    const int family = destination->sa_family;
    if ((family != AF_INET || destinationSize < sizeof(sockaddr_in))
        && (family != AF_INET6 || destinationSize < sizeof(sockaddr_in6))) {
        errno = EAFNOSUPPORT;
        return false;
    }
    to = sockaddr_storage{};
    std::memcpy(&to, destination, family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
    return true;
}

const FamilySocket *socketFor(IcmpHandle &handle, int family, const IP_OPTION_INFORMATION *options)
{
    FamilySocket &socket = family == AF_INET ? handle.v4 : handle.v6;
    if (socket.fd < 0 && !openFamilySocket(family, socket))
        return nullptr;
    return applyOptions(socket, options) ? &socket : nullptr;
}

bool sendPacket(const FamilySocket &socket, const std::vector<uint8_t> &packet, const sockaddr_storage &to)
{
    const socklen_t size = to.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    const auto send = [&] {
        return sendto(socket.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr *>(&to), size) >= 0;
    };
    // A failed send has taken the socket's pending error with it; a real
    // failure (no route, not allowed) repeats.
    return send() || send();
}

std::vector<uint8_t> echoRequest(int family, uint16_t ident, uint16_t sequence, const void *data, uint16_t size)
{
    std::vector<uint8_t> packet(kIcmpHeader + size);
    packet[0] = family == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
    packet[4] = static_cast<uint8_t>(ident >> 8);
    packet[5] = static_cast<uint8_t>(ident);
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence);
    if (size)
        std::memcpy(packet.data() + kIcmpHeader, data, size);
    if (family == AF_INET) {
        const uint16_t sum = checksum(packet.data(), packet.size());
        std::memcpy(packet.data() + 2, &sum, sizeof sum);
    }
    return packet;
}

uint32_t statusForSendError(int error)
{
    return error == ENETUNREACH ? IP_DEST_NET_UNREACHABLE
        : error == EHOSTUNREACH ? IP_DEST_HOST_UNREACHABLE
                                : IP_GENERAL_FAILURE;
}

} // namespace icmp

ICMP_EXPORT HANDLE IcmpCreateFile(void)
{
    auto *handle = new (std::nothrow) IcmpHandle;
    if (!handle)
        return INVALID_HANDLE_VALUE;
    if (!openFamilySocket(AF_INET, handle->v4)) {
        const int saved = errno;
        delete handle;
        errno = saved;
        return INVALID_HANDLE_VALUE;
    }
    handle->ident = nextIdent();
    return handle;
}

ICMP_EXPORT int IcmpCloseHandle(HANDLE icmpHandle)
{
    if (!validHandle(icmpHandle))
        return 0;
    delete static_cast<IcmpHandle *>(icmpHandle);
    return 1;
}

ICMP_EXPORT uint32_t IcmpSendEchoTo(HANDLE icmpHandle, const struct sockaddr *destination, uint32_t destinationSize,
                                    const void *requestData, uint16_t requestSize,
                                    const IP_OPTION_INFORMATION *requestOptions, void *replyBuffer, uint32_t replySize,
                                    uint32_t timeoutMs)
{
    if (!validHandle(icmpHandle))
        return 0;
    if (!replyBuffer || replySize < sizeof(ICMP_ECHO_REPLY_EX) || (requestSize && !requestData) || !destination
        || requestSize > kMaxRequestSize) {
        errno = EINVAL;
        return 0;
    }
    auto *reply = static_cast<ICMP_ECHO_REPLY_EX *>(replyBuffer);
    std::memset(replyBuffer, 0, replySize);
    auto *handle = static_cast<IcmpHandle *>(icmpHandle);
    if (!handle->posted.empty()) { // their ends would be taken here
        reply->Status = IP_GENERAL_FAILURE;
        errno = EBUSY;
        return 0;
    }
    sockaddr_storage to;
    const FamilySocket *socket = nullptr;
    if (!copyDestination(destination, destinationSize, to)
        || !(socket = socketFor(*handle, to.ss_family, requestOptions))) {
        reply->Status = IP_GENERAL_FAILURE;
        return 0;
    }
    forgetEarlierErrors(*socket);
    uint16_t sequence = 0;
    if (!post(*handle, *socket, to, requestData, requestSize, timeoutMs, sequence)) {
        reply->Status = statusForSendError(errno); // not a timeout: the request never left
        return 0;
    }
    // The only request posted: it ends with its answer or its timeout.
    nextEnd(*handle, replyBuffer, replySize, Clock::time_point::max(), &sequence);
    if (reply->Status != IP_REQ_TIMED_OUT)
        return 1;
    errno = ETIMEDOUT;
    return 0;
}

// The classic entry: the same exchange, its reply in the classic record.
ICMP_EXPORT uint32_t IcmpSendEcho(HANDLE icmpHandle, IPAddr destination, const void *requestData, uint16_t requestSize,
                                  const IP_OPTION_INFORMATION *requestOptions, void *replyBuffer, uint32_t replySize,
                                  uint32_t timeoutMs)
{
    if (!replyBuffer || replySize < sizeof(ICMP_ECHO_REPLY)) {
        errno = EINVAL;
        return 0;
    }
    const uint32_t dataRoom = replySize - sizeof(ICMP_ECHO_REPLY);
    std::vector<uint8_t> extended(sizeof(ICMP_ECHO_REPLY_EX) + dataRoom);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = destination;
    const uint32_t replies =
        IcmpSendEchoTo(icmpHandle, reinterpret_cast<const sockaddr *>(&to), sizeof to, requestData, requestSize,
                       requestOptions, extended.data(), static_cast<uint32_t>(extended.size()), timeoutMs);
    const int saved = errno;
    const auto *from = reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(extended.data());
    ICMP_ECHO_REPLY reply{};
    reply.Address = reinterpret_cast<const sockaddr_in *>(&from->Address)->sin_addr.s_addr;
    reply.Status = from->Status;
    reply.RoundTripTime = from->RoundTripTimeUs / 1000;
    reply.DataSize = from->DataSize;
    reply.Data = sizeof(ICMP_ECHO_REPLY);
    reply.Options.Ttl = from->Ttl;
    reply.Options.Tos = from->Tos;
    std::memset(replyBuffer, 0, replySize);
    std::memcpy(replyBuffer, &reply, sizeof reply);
    std::memcpy(static_cast<uint8_t *>(replyBuffer) + sizeof reply, extended.data() + sizeof(ICMP_ECHO_REPLY_EX),
                from->DataSize);
    errno = saved;
    return replies;
}

// ICMP echo over Linux sockets. Each handle owns one socket: an unprivileged
// ICMP datagram socket where net.ipv4.ping_group_range admits the caller (the
// kernel then routes only this socket's replies to it), else a raw socket, on
// which every ICMP packet of the host arrives and ours are picked out by
// identifier, sequence number, destination and payload.

#include "icmpapi.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#define ICMP_EXPORT extern "C" __attribute__((visibility("default")))

static_assert(sizeof(IP_OPTION_INFORMATION) == 8, "options record must stay 8 bytes");
static_assert(sizeof(ICMP_ECHO_REPLY) == 28, "reply record must stay 28 bytes");

namespace {

using Clock = std::chrono::steady_clock;

struct IcmpHandle {
    int fd = -1;
    bool raw = false;
    uint16_t ident = 0; // raw sockets only: datagram sockets get theirs from the kernel
    uint16_t sequence = 0;
    int defaultTtl = 64;
};

constexpr size_t kIcmpHeader = 8;
constexpr size_t kMaxPacket = 65536;

uint16_t nextIdent()
{
    // Distinct per handle inside one process; random start to keep clear of others.
    static std::atomic<uint16_t> counter{static_cast<uint16_t>(std::random_device{}())};
    return counter.fetch_add(1);
}

uint16_t checksum(const uint8_t *data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length & 1)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

uint32_t statusForError(uint8_t type, uint8_t code)
{
    switch (type) {
    case ICMP_DEST_UNREACH:
        switch (code) {
        case ICMP_NET_UNREACH: return IP_DEST_NET_UNREACHABLE;
        case ICMP_PROT_UNREACH: return IP_DEST_PROT_UNREACHABLE;
        case ICMP_PORT_UNREACH: return IP_DEST_PORT_UNREACHABLE;
        default: return IP_DEST_HOST_UNREACHABLE;
        }
    case ICMP_TIME_EXCEEDED: return IP_TTL_EXPIRED_TRANSIT;
    case ICMP_PARAMETERPROB: return IP_PARAM_PROBLEM;
    case ICMP_SOURCE_QUENCH: return IP_SOURCE_QUENCH;
    default: return IP_GENERAL_FAILURE;
    }
}

bool isErrorType(uint8_t type)
{
    return type == ICMP_DEST_UNREACH || type == ICMP_TIME_EXCEEDED || type == ICMP_PARAMETERPROB
        || type == ICMP_SOURCE_QUENCH;
}

// One request in flight: what a matching answer must look like and where it goes.
struct Exchange {
    const IcmpHandle *handle;
    IPAddr destination;
    uint16_t sequence;
    const uint8_t *payload;
    uint16_t payloadSize;
    uint8_t *replyBuffer;
    uint32_t replySize;
    Clock::time_point sent;
};

void fillReply(const Exchange &ex, IPAddr from, uint32_t status, uint8_t ttl, uint8_t tos, const uint8_t *data,
               size_t dataSize)
{
    ICMP_ECHO_REPLY_EX reply{};
    auto *address = reinterpret_cast<sockaddr_in *>(&reply.Address);
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = from;
    reply.Status = status;
    reply.RoundTripTimeUs =
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - ex.sent).count());
    reply.Data = sizeof(ICMP_ECHO_REPLY_EX);
    reply.Ttl = ttl;
    reply.Tos = tos;
    const size_t room = ex.replySize - sizeof(ICMP_ECHO_REPLY_EX);
    const size_t copied = dataSize < room ? dataSize : room;
    reply.DataSize = static_cast<uint16_t>(copied);
    std::memcpy(ex.replyBuffer, &reply, sizeof reply);
    if (copied)
        std::memcpy(ex.replyBuffer + sizeof reply, data, copied);
}

bool samePayload(const Exchange &ex, const uint8_t *echoed)
{
    return ex.payloadSize == 0 || std::memcmp(echoed, ex.payload, ex.payloadSize) == 0;
}

uint16_t readSequence(const uint8_t *icmp)
{
    return ntohs(reinterpret_cast<const icmphdr *>(icmp)->un.echo.sequence);
}
uint16_t readIdent(const uint8_t *icmp)
{
    return ntohs(reinterpret_cast<const icmphdr *>(icmp)->un.echo.id);
}

// Raw socket: the IP header comes with the packet.
bool takeRawPacket(const Exchange &ex, const uint8_t *packet, size_t length)
{
    if (length < sizeof(iphdr))
        return false;
    const auto *ip = reinterpret_cast<const iphdr *>(packet);
    const size_t ipLength = ip->ihl * 4u;
    if (length < ipLength + kIcmpHeader)
        return false;
    const uint8_t *icmp = packet + ipLength;
    const size_t icmpLength = length - ipLength;
    const uint8_t type = icmp[0];
    // Raw sockets get what arrives, damaged or not; a sound message sums to 0.
    if (checksum(icmp, icmpLength) != 0)
        return false;

    if (type == ICMP_ECHOREPLY) {
        const size_t dataSize = icmpLength - kIcmpHeader;
        if (readIdent(icmp) != ex.handle->ident || readSequence(icmp) != ex.sequence || dataSize != ex.payloadSize
            || !samePayload(ex, icmp + kIcmpHeader))
            return false;
        fillReply(ex, ip->saddr, IP_SUCCESS, ip->ttl, ip->tos, icmp + kIcmpHeader, dataSize);
        return true;
    }
    if (!isErrorType(type))
        return false;
    // The error quotes our request's IP header and its first 8 bytes.
    const uint8_t *quoted = icmp + kIcmpHeader;
    const size_t quotedLength = icmpLength - kIcmpHeader;
    if (quotedLength < sizeof(iphdr))
        return false;
    const auto *inner = reinterpret_cast<const iphdr *>(quoted);
    const size_t innerLength = inner->ihl * 4u;
    if (quotedLength < innerLength + kIcmpHeader || inner->protocol != IPPROTO_ICMP || inner->daddr != ex.destination)
        return false;
    const uint8_t *innerIcmp = quoted + innerLength;
    if (innerIcmp[0] != ICMP_ECHO || readIdent(innerIcmp) != ex.handle->ident || readSequence(innerIcmp) != ex.sequence)
        return false;
    fillReply(ex, ip->saddr, statusForError(type, icmp[1]), ip->ttl, ip->tos, nullptr, 0);
    return true;
}

void readControl(msghdr &msg, uint8_t &ttl, uint8_t &tos, const sock_extended_err **error)
{
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_IP)
            continue;
        if (c->cmsg_type == IP_TTL)
            ttl = static_cast<uint8_t>(*reinterpret_cast<const int *>(CMSG_DATA(c)));
        else if (c->cmsg_type == IP_TOS)
            tos = *CMSG_DATA(c);
        else if (c->cmsg_type == IP_RECVERR && error)
            *error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
    }
}

// Datagram socket: replies come without the IP header; errors that answer our
// requests come through the error queue with the router as offender.
bool takeDatagram(const Exchange &ex, bool fromErrorQueue)
{
    std::vector<uint8_t> data(kMaxPacket);
    alignas(cmsghdr) uint8_t control[512];
    sockaddr_in from{};
    iovec iov{data.data(), data.size()};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t length = recvmsg(ex.handle->fd, &msg, MSG_DONTWAIT | (fromErrorQueue ? MSG_ERRQUEUE : 0));
    if (length < static_cast<ssize_t>(kIcmpHeader))
        return false;
    uint8_t ttl = 0, tos = 0;
    const sock_extended_err *error = nullptr;
    readControl(msg, ttl, tos, fromErrorQueue ? &error : nullptr);
    const uint8_t *icmp = data.data();

    if (fromErrorQueue) {
        // The queue holds our own request as quoted by the router.
        if (!error || error->ee_origin != SO_EE_ORIGIN_ICMP || icmp[0] != ICMP_ECHO || readSequence(icmp) != ex.sequence
            || from.sin_addr.s_addr != ex.destination)
            return false;
        const auto *offender = reinterpret_cast<const sockaddr_in *>(SO_EE_OFFENDER(error));
        fillReply(ex, offender->sin_addr.s_addr, statusForError(error->ee_type, error->ee_code), ttl, tos, nullptr, 0);
        return true;
    }
    const size_t dataSize = static_cast<size_t>(length) - kIcmpHeader;
    if (icmp[0] != ICMP_ECHOREPLY || readSequence(icmp) != ex.sequence || dataSize != ex.payloadSize
        || !samePayload(ex, icmp + kIcmpHeader))
        return false;
    fillReply(ex, from.sin_addr.s_addr, IP_SUCCESS, ttl, tos, icmp + kIcmpHeader, dataSize);
    return true;
}

bool waitForAnswer(const Exchange &ex, uint32_t timeoutMs)
{
    const auto deadline = ex.sent + std::chrono::milliseconds(timeoutMs);
    std::vector<uint8_t> packet(ex.handle->raw ? kMaxPacket : 0);
    for (;;) {
        // Round up, so the wait is never shorter than asked.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd pfd{ex.handle->fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (ex.handle->raw) {
            const ssize_t length = recv(ex.handle->fd, packet.data(), packet.size(), MSG_DONTWAIT);
            if (length > 0 && takeRawPacket(ex, packet.data(), static_cast<size_t>(length)))
                return true;
            continue;
        }
        if ((pfd.revents & POLLERR) && takeDatagram(ex, true))
            return true;
        if ((pfd.revents & POLLIN) && takeDatagram(ex, false))
            return true;
    }
}

// An error that came for an earlier request (after its echo had timed out)
// must not fail this one: clear the socket's pending error and its queue.
void forgetEarlierErrors(const IcmpHandle &handle)
{
    int pending = 0;
    socklen_t size = sizeof pending;
    getsockopt(handle.fd, SOL_SOCKET, SO_ERROR, &pending, &size);
    if (handle.raw)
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
        if (recvmsg(handle.fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
    }
}

bool sendRequest(const IcmpHandle &handle, const std::vector<uint8_t> &packet, const sockaddr_in &to)
{
    const auto send = [&] {
        return sendto(handle.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to)
            >= 0;
    };
    forgetEarlierErrors(handle);
    if (send())
        return true;
    // A late error may still have slipped in between: once more.
    forgetEarlierErrors(handle);
    return send();
}

// Said once per process: an ordinary user gets ping sockets only when one of
// his groups lies in the kernel's ping_group_range.
void explainPingGroupRange()
{
    static std::atomic<bool> explained{false};
    if (explained.exchange(true))
        return;
    char range[64] = "?";
    if (FILE *file = std::fopen("/proc/sys/net/ipv4/ping_group_range", "r")) {
        if (std::fgets(range, sizeof range, file))
            range[std::strcspn(range, "\n")] = '\0';
        std::fclose(file);
    }
    std::fprintf(stderr,
                 "ICMP echo is not allowed for this user: the system admits only the groups in "
                 "net.ipv4.ping_group_range (now \"%s\") and this program has no raw-socket capability. "
                 "To admit every user: sudo sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"\n",
                 range);
}

int openSocket(IcmpHandle &handle)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    const int datagramError = errno;
    if (fd >= 0) {
        const int on = 1;
        setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
        setsockopt(fd, SOL_IP, IP_RECVTTL, &on, sizeof on);
        setsockopt(fd, SOL_IP, IP_RECVTOS, &on, sizeof on);
        return fd;
    }
    fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        const int rawError = errno;
        if (datagramError == EACCES && (rawError == EPERM || rawError == EACCES))
            explainPingGroupRange();
        errno = rawError;
        return -1;
    }
    handle.raw = true;
    handle.ident = nextIdent();
    // Every raw socket gets a copy of every answer on the host: room for many,
    // so a busy moment drops none of this handle's own.
    const int room = 1 << 20;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    // Let only answers and errors through; the host's own requests stay out.
    icmp_filter filter{};
    filter.data = ~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_TIME_EXCEEDED)
                    | (1u << ICMP_PARAMETERPROB) | (1u << ICMP_SOURCE_QUENCH));
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
    return fd;
}

} // namespace

ICMP_EXPORT HANDLE IcmpCreateFile(void)
{
    auto *handle = new (std::nothrow) IcmpHandle;
    if (!handle)
        return INVALID_HANDLE_VALUE;
    handle->fd = openSocket(*handle);
    if (handle->fd < 0) {
        const int saved = errno;
        delete handle;
        errno = saved;
        return INVALID_HANDLE_VALUE;
    }
    socklen_t size = sizeof handle->defaultTtl;
    getsockopt(handle->fd, SOL_IP, IP_TTL, &handle->defaultTtl, &size);
    return handle;
}

ICMP_EXPORT int IcmpCloseHandle(HANDLE icmpHandle)
{
    if (!icmpHandle || icmpHandle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return 0;
    }
    auto *handle = static_cast<IcmpHandle *>(icmpHandle);
    close(handle->fd);
    delete handle;
    return 1;
}

ICMP_EXPORT uint32_t IcmpSendEchoTo(HANDLE icmpHandle, const struct sockaddr *destination, uint32_t destinationSize,
                                    const void *requestData, uint16_t requestSize,
                                    const IP_OPTION_INFORMATION *requestOptions, void *replyBuffer, uint32_t replySize,
                                    uint32_t timeoutMs)
{
    if (!icmpHandle || icmpHandle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return 0;
    }
    if (!replyBuffer || replySize < sizeof(ICMP_ECHO_REPLY_EX) || (requestSize && !requestData) || !destination
        || requestSize > kMaxPacket - sizeof(iphdr) - kIcmpHeader - 40) {
        errno = EINVAL;
        return 0;
    }
    auto *reply = static_cast<ICMP_ECHO_REPLY_EX *>(replyBuffer);
    std::memset(replyBuffer, 0, replySize);
    if (destination->sa_family != AF_INET || destinationSize < sizeof(sockaddr_in)) {
        reply->Status = IP_GENERAL_FAILURE;
        errno = EAFNOSUPPORT;
        return 0;
    }
    auto *handle = static_cast<IcmpHandle *>(icmpHandle);
    const IPAddr to = reinterpret_cast<const sockaddr_in *>(destination)->sin_addr.s_addr;

    const int ttl = requestOptions && requestOptions->Ttl ? requestOptions->Ttl : handle->defaultTtl;
    const int tos = requestOptions ? requestOptions->Tos : 0;
    // An echo with another TTL than asked would mislead a trace: fail instead.
    if (setsockopt(handle->fd, SOL_IP, IP_TTL, &ttl, sizeof ttl) != 0) {
        reply->Status = IP_GENERAL_FAILURE;
        return 0;
    }
    setsockopt(handle->fd, SOL_IP, IP_TOS, &tos, sizeof tos);

    std::vector<uint8_t> packet(kIcmpHeader + requestSize);
    auto *header = reinterpret_cast<icmphdr *>(packet.data());
    header->type = ICMP_ECHO;
    header->un.echo.id = htons(handle->ident);
    header->un.echo.sequence = htons(++handle->sequence);
    if (requestSize)
        std::memcpy(packet.data() + kIcmpHeader, requestData, requestSize);
    header->checksum = checksum(packet.data(), packet.size());

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = to;
    Exchange ex{handle,           to,
                handle->sequence, static_cast<const uint8_t *>(requestData),
                requestSize,      static_cast<uint8_t *>(replyBuffer),
                replySize,        Clock::now()};
    if (!sendRequest(*handle, packet, target)) {
        // Not a timeout: the request never left. errno says why.
        reply->Status = errno == ENETUNREACH ? IP_DEST_NET_UNREACHABLE
            : errno == EHOSTUNREACH          ? IP_DEST_HOST_UNREACHABLE
                                             : IP_GENERAL_FAILURE;
        return 0;
    }
    if (waitForAnswer(ex, timeoutMs))
        return 1;
    reply->Status = IP_REQ_TIMED_OUT;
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

#include "udpprobes.h"

#include "arrivaltime.h"
#include "icmpapi.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The customary ports for such probes: nothing listens there.
constexpr uint16_t kFirstPort = 33434;
constexpr uint16_t kPorts = 4096;
// Sends tried per probe while they report earlier probes' errors.
constexpr int kMostSendAttempts = 16;

// ICMP types and codes as the error queue reports them.
constexpr uint8_t kTimeExceeded4 = 11, kUnreachable4 = 3, kPortUnreachable4 = 3;
constexpr uint8_t kTimeExceeded6 = 3, kUnreachable6 = 1, kPortUnreachable6 = 4, kNoRoute6 = 0;

// A router's answer on the way, or the host's own (its port is closed: reached).
uint32_t statusOf(const sock_extended_err &error)
{
    if (error.ee_origin == SO_EE_ORIGIN_ICMP) {
        if (error.ee_type == kTimeExceeded4)
            return IP_TTL_EXPIRED_TRANSIT;
        if (error.ee_type == kUnreachable4 && error.ee_code == kPortUnreachable4)
            return IP_SUCCESS;
        return error.ee_code == 0 ? IP_DEST_NET_UNREACHABLE : IP_DEST_HOST_UNREACHABLE;
    }
    if (error.ee_type == kTimeExceeded6)
        return IP_TTL_EXPIRED_TRANSIT;
    if (error.ee_type == kUnreachable6 && error.ee_code == kPortUnreachable6)
        return IP_SUCCESS;
    return error.ee_type == kUnreachable6 && error.ee_code == kNoRoute6 ? IP_DEST_NET_UNREACHABLE
                                                                        : IP_DEST_HOST_UNREACHABLE;
}

// Errors a send reports for an earlier probe (once): the send itself may go.
bool earlierProbesError(int error)
{
    return error == ECONNREFUSED || error == EHOSTUNREACH || error == ENETUNREACH || error == EPROTO;
}

} // namespace

UdpProbes::UdpProbes(int family, int payloadSize)
    : family_(family), payload_(size_t(std::max(payloadSize, 0)), 0xAA), nextPort_(kFirstPort)
{
    fd_ = socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    const bool v6 = family == AF_INET6;
    if (fd_ >= 0
        && setsockopt(fd_, v6 ? IPPROTO_IPV6 : IPPROTO_IP, v6 ? IPV6_RECVERR : IP_RECVERR, &on, sizeof on) != 0) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0)
        arrival::askForStamps(fd_);
}

UdpProbes::~UdpProbes()
{
    if (fd_ >= 0)
        close(fd_);
}

std::optional<uint16_t> UdpProbes::post(const IpAddress &destination, uint32_t timeoutMs, int ttl)
{
    if (!opened() || probes_.size() >= kPorts)
        return std::nullopt;
    const auto advance = [this] { nextPort_ = nextPort_ + 1 >= kFirstPort + kPorts ? kFirstPort : nextPort_ + 1; };
    while (probes_.count(nextPort_))
        advance();
    const uint16_t port = nextPort_;
    advance();
    const bool v6 = family_ == AF_INET6;
    setsockopt(fd_, v6 ? IPPROTO_IPV6 : IPPROTO_IP, v6 ? IPV6_UNICAST_HOPS : IP_TTL, &ttl, sizeof ttl);
    sockaddr_storage to{};
    const socklen_t size = destination.toSockaddr(to, port);
    // Each answer to an earlier probe leaves its error for one send to
    // report; several may come while the probes go out back to back.
    for (int attempt = 0; attempt < kMostSendAttempts; ++attempt) {
        // Taken before the send: a near answer may come before sendto returns.
        const auto sent = Clock::now();
        if (sendto(fd_, payload_.data(), payload_.size(), 0, reinterpret_cast<const sockaddr *>(&to), size) >= 0) {
            probes_[port] = {sent, sent + std::chrono::milliseconds(timeoutMs)};
            return port;
        }
        if (!earlierProbesError(errno))
            break;
    }
    return std::nullopt;
}

std::optional<PostedEchoes::Ended> UdpProbes::next(uint32_t waitMs)
{
    const auto until = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (auto ended = takeAnswer(MSG_ERRQUEUE))
            return ended;
        if (auto ended = takeAnswer(0))
            return ended;
        if (auto ended = takeExpired())
            return ended;
        auto wake = until;
        for (const auto &probe : probes_)
            wake = std::min(wake, probe.second.deadline);
        const auto now = Clock::now();
        if (now >= until)
            return std::nullopt;
        // An error waiting in the queue wakes the poll as POLLERR.
        pollfd polled{fd_, POLLIN, 0};
        poll(&polled, 1, int(std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, {})).count()));
    }
}

PostedEchoes::Ended UdpProbes::answered(uint16_t port, const IpAddress &from, uint32_t status, const timespec *arrived)
{
    const auto found = probes_.find(port);
    PostedEchoes::Ended ended;
    ended.sequence = port;
    ended.answered = true;
    ended.reply.from = from;
    ended.reply.status = status;
    ended.reply.roundTripUs = arrival::roundTripUs(found->second.sent, arrived);
    ended.reply.dataSize = uint16_t(payload_.size());
    probes_.erase(found);
    return ended;
}

// An answer from the error queue (MSG_ERRQUEUE) or from the host itself (0).
std::optional<PostedEchoes::Ended> UdpProbes::takeAnswer(int flags)
{
    for (;;) {
        uint8_t data[64];
        sockaddr_storage name{};
        alignas(cmsghdr) uint8_t control[256];
        iovec part{data, sizeof data};
        msghdr message{};
        message.msg_name = &name;
        message.msg_namelen = sizeof name;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (!opened() || recvmsg(fd_, &message, flags | MSG_DONTWAIT) < 0)
            return std::nullopt;
        // The probe's destination port sits at the same place for both families.
        const uint16_t port = ntohs(reinterpret_cast<const sockaddr_in *>(&name)->sin_port);
        if (!probes_.count(port))
            continue;
        timespec stamp{};
        const timespec *arrived = nullptr;
        for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
            if (arrival::readStamp(header, stamp))
                arrived = &stamp;
        if (!(flags & MSG_ERRQUEUE)) {
            if (const auto from = IpAddress::fromSockaddr(reinterpret_cast<sockaddr *>(&name), message.msg_namelen))
                return answered(port, *from, IP_SUCCESS, arrived);
            continue;
        }
        for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
            if (!(header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_RECVERR)
                && !(header->cmsg_level == IPPROTO_IPV6 && header->cmsg_type == IPV6_RECVERR))
                continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(header), sizeof error);
            if (error.ee_origin != SO_EE_ORIGIN_ICMP && error.ee_origin != SO_EE_ORIGIN_ICMP6)
                continue;
            sockaddr_storage offender{};
            const size_t offenderSize = header->cmsg_len - CMSG_LEN(sizeof error);
            std::memcpy(&offender, CMSG_DATA(header) + sizeof error, std::min(offenderSize, sizeof offender));
            if (const auto from = IpAddress::fromSockaddr(reinterpret_cast<sockaddr *>(&offender),
                                                          socklen_t(std::min(offenderSize, sizeof offender))))
                return answered(port, *from, statusOf(error), arrived);
        }
    }
}

std::optional<PostedEchoes::Ended> UdpProbes::takeExpired()
{
    const auto now = Clock::now();
    for (auto it = probes_.begin(); it != probes_.end(); ++it)
        if (it->second.deadline <= now) {
            PostedEchoes::Ended ended;
            ended.sequence = it->first;
            ended.reply.status = IP_REQ_TIMED_OUT;
            probes_.erase(it);
            return ended;
        }
    return std::nullopt;
}

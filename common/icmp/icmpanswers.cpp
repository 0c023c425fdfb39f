// Picking a request's answer out of what a socket receives: its echo reply,
// or an error that quotes it, for either family and either kind of socket.

#include "arrivaltime.h"
#include "icmpexchange.h"

#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/ip.h>
#include <netinet/ip6.h>
#include <sys/socket.h>

#include <cstring>

namespace icmp {
namespace {

ControlData readControl(msghdr &msg)
{
    ControlData data;
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        const int value = c->cmsg_len >= CMSG_LEN(sizeof(int)) ? *reinterpret_cast<const int *>(CMSG_DATA(c)) : 0;
        if (c->cmsg_level == SOL_IP) {
            if (c->cmsg_type == IP_TTL)
                data.hops = static_cast<uint8_t>(value);
            else if (c->cmsg_type == IP_TOS)
                data.tos = *CMSG_DATA(c);
            else if (c->cmsg_type == IP_RECVERR)
                data.error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
        } else if (arrival::readStamp(c, data.arrived)) {
            data.stamped = true;
        } else if (c->cmsg_level == SOL_IPV6) {
            if (c->cmsg_type == IPV6_HOPLIMIT)
                data.hops = static_cast<uint8_t>(value);
            else if (c->cmsg_type == IPV6_TCLASS)
                data.tos = static_cast<uint8_t>(value);
            else if (c->cmsg_type == IPV6_RECVERR)
                data.error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
        }
    }
    return data;
}

uint32_t statusForV4Error(uint8_t type, uint8_t code)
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

// ICMPv6 errors on the same codes as their IPv4 counterparts.
uint32_t statusForV6Error(uint8_t type, uint8_t code)
{
    switch (type) {
    case ICMP6_DST_UNREACH:
        switch (code) {
        case ICMP6_DST_UNREACH_NOROUTE: return IP_DEST_NET_UNREACHABLE;
        case ICMP6_DST_UNREACH_ADMIN: return IP_DEST_PROT_UNREACHABLE; // "prohibited" shares its code
        case ICMP6_DST_UNREACH_NOPORT: return IP_DEST_PORT_UNREACHABLE;
        default: return IP_DEST_HOST_UNREACHABLE;
        }
    case ICMP6_PACKET_TOO_BIG: return IP_PACKET_TOO_BIG;
    case ICMP6_TIME_EXCEEDED: return IP_TTL_EXPIRED_TRANSIT;
    case ICMP6_PARAM_PROB: return IP_PARAM_PROBLEM;
    default: return IP_GENERAL_FAILURE;
    }
}

bool isV4Error(uint8_t type)
{
    return type == ICMP_DEST_UNREACH || type == ICMP_TIME_EXCEEDED || type == ICMP_PARAMETERPROB
        || type == ICMP_SOURCE_QUENCH;
}

bool isV6Error(uint8_t type)
{
    return type == ICMP6_DST_UNREACH || type == ICMP6_PACKET_TOO_BIG || type == ICMP6_TIME_EXCEEDED
        || type == ICMP6_PARAM_PROB;
}

uint8_t requestType(int family)
{
    return family == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
}
uint8_t replyType(int family)
{
    return family == AF_INET ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
}

uint16_t readIdent(const uint8_t *icmp)
{
    return static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
}
uint16_t readSequence(const uint8_t *icmp)
{
    return static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
}

// The address bytes of a socket address: 4 for IPv4, 16 for IPv6.
const void *addressBytes(const sockaddr_storage &address)
{
    return address.ss_family == AF_INET
        ? static_cast<const void *>(&reinterpret_cast<const sockaddr_in &>(address).sin_addr)
        : static_cast<const void *>(&reinterpret_cast<const sockaddr_in6 &>(address).sin6_addr);
}

bool isDestination(const Exchange &ex, const void *bytes)
{
    return std::memcmp(addressBytes(ex.destination), bytes, ex.destination.ss_family == AF_INET ? 4 : 16) == 0;
}

bool isDestination(const Exchange &ex, const sockaddr_storage &address)
{
    return address.ss_family == ex.destination.ss_family && isDestination(ex, addressBytes(address));
}

void fillReply(const Exchange &ex, const sockaddr *from, uint32_t status, const ControlData &control,
               const uint8_t *data = nullptr, size_t dataSize = 0)
{
    ICMP_ECHO_REPLY_EX reply{};
    std::memcpy(&reply.Address, from, from->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
    reply.Status = status;
    reply.RoundTripTimeUs = arrival::roundTripUs(ex.sent, control.stamped ? &control.arrived : nullptr);
    reply.Data = sizeof(ICMP_ECHO_REPLY_EX);
    reply.Ttl = control.hops;
    reply.Tos = control.tos;
    const size_t room = ex.replySize - sizeof(ICMP_ECHO_REPLY_EX);
    const size_t copied = dataSize < room ? dataSize : room;
    reply.DataSize = static_cast<uint16_t>(copied);
    std::memcpy(ex.replyBuffer, &reply, sizeof reply);
    if (copied)
        std::memcpy(ex.replyBuffer + sizeof reply, data, copied);
}

// Our echo reply: same sequence (and, on raw sockets, identifier) and the same payload.
bool isOurReply(const Exchange &ex, const uint8_t *icmp, size_t length)
{
    const size_t dataSize = length - kIcmpHeader;
    return icmp[0] == replyType(ex.socket.family) && readSequence(icmp) == ex.sequence
        && (!ex.socket.raw || readIdent(icmp) == ex.ident) && dataSize == ex.payloadSize
        && (ex.payloadSize == 0 || std::memcmp(icmp + kIcmpHeader, ex.payload, ex.payloadSize) == 0);
}

// The first 8 bytes of our request, as an error quotes them.
bool isOurRequest(const Exchange &ex, const uint8_t *icmp)
{
    return icmp[0] == requestType(ex.socket.family) && readSequence(icmp) == ex.sequence
        && (!ex.socket.raw || readIdent(icmp) == ex.ident);
}

// A raw IPv4 socket receives the IP header with the packet, and packets damaged or not.
bool takeRawV4(const Exchange &ex, const uint8_t *packet, size_t length, const ControlData &received)
{
    if (length < sizeof(iphdr))
        return false;
    const auto *ip = reinterpret_cast<const iphdr *>(packet);
    const size_t ipLength = ip->ihl * 4u;
    if (length < ipLength + kIcmpHeader)
        return false;
    const uint8_t *icmp = packet + ipLength;
    const size_t icmpLength = length - ipLength;
    if (checksum(icmp, icmpLength) != 0) // a sound message sums to 0
        return false;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = ip->saddr;
    ControlData control = received;
    control.hops = ip->ttl;
    control.tos = ip->tos;
    const auto *source = reinterpret_cast<const sockaddr *>(&from);

    if (icmp[0] == ICMP_ECHOREPLY) {
        if (!isOurReply(ex, icmp, icmpLength))
            return false;
        fillReply(ex, source, IP_SUCCESS, control, icmp + kIcmpHeader, icmpLength - kIcmpHeader);
        return true;
    }
    if (!isV4Error(icmp[0]))
        return false;
    // The error quotes our request's IP header and its first 8 bytes.
    const uint8_t *quoted = icmp + kIcmpHeader;
    const size_t quotedLength = icmpLength - kIcmpHeader;
    if (quotedLength < sizeof(iphdr))
        return false;
    const auto *inner = reinterpret_cast<const iphdr *>(quoted);
    const size_t innerLength = inner->ihl * 4u;
    if (quotedLength < innerLength + kIcmpHeader || inner->protocol != IPPROTO_ICMP || !isDestination(ex, &inner->daddr)
        || !isOurRequest(ex, quoted + innerLength))
        return false;
    fillReply(ex, source, statusForV4Error(icmp[0], icmp[1]), control);
    return true;
}

// A raw ICMPv6 socket receives the message alone (the kernel checks its sum);
// an error quotes our request's IPv6 header and its first 8 bytes.
bool takeRawV6(const Exchange &ex, const uint8_t *icmp, size_t length, const sockaddr_storage &from,
               const ControlData &control)
{
    const auto *source = reinterpret_cast<const sockaddr *>(&from);
    if (icmp[0] == ICMP6_ECHO_REPLY) {
        if (!isOurReply(ex, icmp, length))
            return false;
        fillReply(ex, source, IP_SUCCESS, control, icmp + kIcmpHeader, length - kIcmpHeader);
        return true;
    }
    if (!isV6Error(icmp[0]) || length < kIcmpHeader + sizeof(ip6_hdr) + kIcmpHeader)
        return false;
    const auto *inner = reinterpret_cast<const ip6_hdr *>(icmp + kIcmpHeader);
    if (inner->ip6_nxt != IPPROTO_ICMPV6 || !isDestination(ex, &inner->ip6_dst)
        || !isOurRequest(ex, icmp + kIcmpHeader + sizeof(ip6_hdr)))
        return false;
    fillReply(ex, source, statusForV6Error(icmp[0], icmp[1]), control);
    return true;
}

// A datagram socket's error queue holds our own request as a router quoted
// it, with the router as the offender.
bool takeQueuedError(const Exchange &ex, const uint8_t *icmp, const sockaddr_storage &destination,
                     const ControlData &control)
{
    const sock_extended_err *error = control.error;
    const bool v4 = ex.socket.family == AF_INET;
    if (!error || error->ee_origin != (v4 ? SO_EE_ORIGIN_ICMP : SO_EE_ORIGIN_ICMP6) || !isOurRequest(ex, icmp)
        || !isDestination(ex, destination))
        return false;
    const auto status =
        v4 ? statusForV4Error(error->ee_type, error->ee_code) : statusForV6Error(error->ee_type, error->ee_code);
    fillReply(ex, SO_EE_OFFENDER(error), status, control);
    return true;
}

} // namespace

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

bool receive(const FamilySocket &socket, bool fromErrorQueue, uint8_t *buffer, size_t size, Received &packet)
{
    iovec iov{buffer, size};
    msghdr msg{};
    msg.msg_name = &packet.from;
    msg.msg_namelen = sizeof packet.from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = packet.controlBuffer;
    msg.msg_controllen = sizeof packet.controlBuffer;
    const ssize_t received = recvmsg(socket.fd, &msg, MSG_DONTWAIT | (fromErrorQueue ? MSG_ERRQUEUE : 0));
    if (received < static_cast<ssize_t>(kIcmpHeader) || (msg.msg_flags & MSG_TRUNC))
        return false;
    packet.data = buffer;
    packet.length = static_cast<size_t>(received);
    packet.control = readControl(msg);
    packet.fromErrorQueue = fromErrorQueue;
    return true;
}

bool answers(const Exchange &ex, const Received &packet)
{
    if (ex.socket.raw)
        return ex.socket.family == AF_INET ? takeRawV4(ex, packet.data, packet.length, packet.control)
                                           : takeRawV6(ex, packet.data, packet.length, packet.from, packet.control);
    if (packet.fromErrorQueue)
        return takeQueuedError(ex, packet.data, packet.from, packet.control);
    if (!isOurReply(ex, packet.data, packet.length))
        return false;
    fillReply(ex, reinterpret_cast<const sockaddr *>(&packet.from), IP_SUCCESS, packet.control,
              packet.data + kIcmpHeader, packet.length - kIcmpHeader);
    return true;
}

} // namespace icmp

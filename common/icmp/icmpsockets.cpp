// Opening a family's ICMP socket: a ping socket first, raw as the fallback.

#include "arrivaltime.h"
#include "icmpexchange.h"

#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace icmp {
namespace {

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

void setOn(int fd, int level, int option)
{
    const int on = 1;
    setsockopt(fd, level, option, &on, sizeof on);
}

// What arrives with each answer: the hop count and traffic class it came
// with, and when the kernel took it in, for a round trip that does not count
// the time it waited to be read.
void askForAnswerDetails(const FamilySocket &socket)
{
    arrival::askForStamps(socket.fd);
    if (socket.family == AF_INET) {
        setOn(socket.fd, SOL_IP, IP_RECVTTL);
        setOn(socket.fd, SOL_IP, IP_RECVTOS);
    } else {
        setOn(socket.fd, SOL_IPV6, IPV6_RECVHOPLIMIT);
        setOn(socket.fd, SOL_IPV6, IPV6_RECVTCLASS);
    }
}

// Every raw socket gets a copy of every ICMP packet of the host: let only
// answers and errors through, with room for many, so a busy moment drops
// none of this handle's own.
void narrowRawSocket(const FamilySocket &socket)
{
    const int room = 1 << 20;
    setsockopt(socket.fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    if (socket.family == AF_INET) {
        icmp_filter filter{};
        filter.data = ~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_TIME_EXCEEDED)
                        | (1u << ICMP_PARAMETERPROB) | (1u << ICMP_SOURCE_QUENCH));
        setsockopt(socket.fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
        return;
    }
    icmp6_filter filter;
    ICMP6_FILTER_SETBLOCKALL(&filter);
    for (const int type :
         {ICMP6_ECHO_REPLY, ICMP6_DST_UNREACH, ICMP6_PACKET_TOO_BIG, ICMP6_TIME_EXCEEDED, ICMP6_PARAM_PROB})
        ICMP6_FILTER_SETPASS(type, &filter);
    setsockopt(socket.fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter);
}

int defaultHops(const FamilySocket &socket)
{
    int hops = 64;
    socklen_t size = sizeof hops;
    if (socket.family == AF_INET)
        getsockopt(socket.fd, SOL_IP, IP_TTL, &hops, &size);
    else
        getsockopt(socket.fd, SOL_IPV6, IPV6_UNICAST_HOPS, &hops, &size);
    return hops > 0 ? hops : 64;
}

} // namespace

bool openFamilySocket(int family, FamilySocket &socket)
{
    const int protocol = family == AF_INET ? int(IPPROTO_ICMP) : int(IPPROTO_ICMPV6);
    socket.family = family;
    socket.fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    const int datagramError = errno;
    if (socket.fd >= 0) {
        socket.raw = false;
        setOn(socket.fd, family == AF_INET ? SOL_IP : SOL_IPV6, family == AF_INET ? IP_RECVERR : IPV6_RECVERR);
    } else {
        socket.fd = ::socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
        if (socket.fd < 0) {
            const int rawError = errno;
            if (datagramError == EACCES && (rawError == EPERM || rawError == EACCES))
                explainPingGroupRange();
            errno = rawError;
            return false;
        }
        socket.raw = true;
        narrowRawSocket(socket);
    }
    askForAnswerDetails(socket);
    socket.defaultHops = defaultHops(socket);
    return true;
}

} // namespace icmp

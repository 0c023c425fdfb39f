#include "serviceprobe.h"

#include "socketerrors.h"
#include "tcpclient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kDatagramSize = 256;
constexpr int kDatagramWaitMs = 1000;
constexpr int kTimedOut = 10060;

ServiceAnswer notAnswered(int error)
{
    return {true, false, error == ETIMEDOUT || error == EAGAIN ? kTimedOut : socketErrorFromErrno(error)};
}

ServiceAnswer probeTcp(const IpAddress &host, int port, int connectTimeoutMs)
{
    TcpConnection connection(host.family());
    if (!connection.created())
        return {false, false, socketErrorFromErrno(errno)};
    if (!connection.connectTo(host, port, connectTimeoutMs))
        return notAnswered(errno);
    return {true, true, 0};
}

ServiceAnswer probeUdp(const IpAddress &host, int port)
{
    const int fd = socket(host.isV6() ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return {false, false, socketErrorFromErrno(errno)};
    sockaddr_storage peer{};
    const socklen_t peerSize = host.toSockaddr(peer, static_cast<uint16_t>(port));
    const char datagram[kDatagramSize] = {};
    char answer[kDatagramSize];
    ServiceAnswer result{true, true, 0};
    if (::connect(fd, reinterpret_cast<sockaddr *>(&peer), peerSize) != 0
        || ::send(fd, datagram, sizeof datagram, MSG_NOSIGNAL) < 0) {
        result = notAnswered(errno);
    } else {
        // An ICMP port unreachable shows as a refused receive: the honest "No".
        pollfd pfd{fd, POLLIN, 0};
        int ready;
        do
            ready = poll(&pfd, 1, kDatagramWaitMs);
        while (ready < 0 && errno == EINTR);
        if (ready == 0)
            result = notAnswered(ETIMEDOUT);
        else if (ready < 0 || ::recv(fd, answer, sizeof answer, 0) < 0)
            result = notAnswered(errno);
    }
    close(fd);
    return result;
}

} // namespace

int servicePortNumber(const QString &portText)
{
    const QString text = portText.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && digits < 7 && text[digits] >= QLatin1Char('0') && text[digits] <= QLatin1Char('9'))
        ++digits;
    const int port = text.left(digits).toInt();
    return port <= 65535 ? port : 0;
}

ServiceAnswer probeService(const IpAddress &host, int port, bool tcp, int connectTimeoutMs)
{
    return tcp ? probeTcp(host, port, connectTimeoutMs) : probeUdp(host, port);
}

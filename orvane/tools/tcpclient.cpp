#include "tcpclient.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

TcpConnection::TcpConnection(IpAddress::Family family)
    : fd_(socket(family == IpAddress::Family::V6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
{
}

TcpConnection::~TcpConnection()
{
    if (fd_ >= 0)
        close(fd_);
}

bool TcpConnection::waitFor(short events, int timeoutMs)
{
    pollfd pfd{fd_, events, 0};
    int ready;
    do
        ready = poll(&pfd, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        errno = ETIMEDOUT;
    return ready > 0;
}

bool TcpConnection::connectTo(const IpAddress &address, int port, int timeoutMs)
{
    sockaddr_storage peer{};
    const socklen_t peerSize = address.toSockaddr(peer, static_cast<uint16_t>(port));
    if (::connect(fd_, reinterpret_cast<sockaddr *>(&peer), peerSize) == 0)
        return true;
    if (errno != EINPROGRESS || !waitFor(POLLOUT, timeoutMs))
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    errno = error;
    return error == 0;
}

bool TcpConnection::sendAll(const QByteArray &data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd_, data.constData() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (!waitFor(POLLOUT, kPeerSilenceLimitMs))
            return false;
    }
    return true;
}

bool TcpConnection::receive(QByteArray &bytes, int maxBytes, int timeoutMs)
{
    bytes.resize(maxBytes);
    for (;;) {
        const ssize_t n = ::recv(fd_, bytes.data(), maxBytes, 0);
        if (n >= 0) {
            bytes.resize(n);
            return true;
        }
        if ((errno != EAGAIN && errno != EINTR) || !waitFor(POLLIN, timeoutMs)) {
            bytes.clear();
            return false;
        }
    }
}

bool TcpConnection::receiveExactly(QByteArray &bytes, int count, int timeoutMs)
{
    bytes.clear();
    QByteArray chunk;
    while (bytes.size() < count) {
        if (!receive(chunk, count - static_cast<int>(bytes.size()), timeoutMs) || chunk.isEmpty())
            return false;
        bytes += chunk;
    }
    return true;
}

bool TcpConnection::receiveLine(QByteArray &bytes, int maxBytes, int timeoutMs)
{
    bytes.clear();
    QByteArray chunk;
    while (bytes.size() < maxBytes && !bytes.contains('\n') && !bytes.contains('\r')) {
        if (!receive(chunk, maxBytes - static_cast<int>(bytes.size()), timeoutMs))
            return !bytes.isEmpty();
        if (chunk.isEmpty())
            return true; // closed: what came is the answer, even none
        bytes += chunk;
    }
    return true;
}

std::unique_ptr<TcpConnection> connectToFirstOf(const QList<IpAddress> &addresses, int port, int timeoutMs)
{
    for (const IpAddress &address : addresses) {
        auto connection = std::make_unique<TcpConnection>(address.family());
        if (connection->created() && connection->connectTo(address, port, timeoutMs))
            return connection;
        const int error = errno;
        if (error != ECONNREFUSED && error != ENETUNREACH && error != EHOSTUNREACH && error != EADDRNOTAVAIL
            && error != EAFNOSUPPORT)
            break;
    }
    return nullptr;
}

int servicePort(const char *service, int fallback, const char *protocol)
{
    servent entry{};
    servent *found = nullptr;
    char buffer[1024];
    if (getservbyname_r(service, protocol, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return fallback;
    return ntohs(static_cast<uint16_t>(found->s_port));
}

#include "dnstransport.h"

#include "socketerrors.h"
#include "tcpclient.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kHeaderBytes = 12;
constexpr size_t kLargestMessage = 65535;

// Milliseconds left until deadline, never below zero.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::max<long long>(0, left));
}

// Where the first question ends (its name, type and class), or 0 when the
// message holds none that can be read without following a pointer.
size_t questionEnd(const uint8_t *message, size_t size)
{
    if (size < kHeaderBytes || message[4] != 0 || message[5] != 1)
        return 0;
    size_t at = kHeaderBytes;
    while (at < size && message[at] != 0) {
        if (message[at] & 0xc0)
            return 0;
        at += message[at] + 1u;
    }
    return at + 5 <= size ? at + 5 : 0;
}

bool sameQuestion(const uint8_t *a, const uint8_t *b, size_t size)
{
    return std::equal(a, a + size, b, [](uint8_t x, uint8_t y) { return std::tolower(x) == std::tolower(y); });
}

QString timedOut(int timeoutMs)
{
    return QStringLiteral("no answer within %1 s").arg(timeoutMs / 1000.0);
}

QString errorWords(int error)
{
    return socketErrorText(socketErrorFromErrno(error));
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool answersQuery(const std::vector<uint8_t> &query, const uint8_t *answer, size_t size)
{
    const size_t asked = questionEnd(query.data(), query.size());
    if (!asked || size < asked || answer[0] != query[0] || answer[1] != query[1] || !(answer[2] & 0x80))
        return false;
    return questionEnd(answer, size) == asked
        && sameQuestion(query.data() + kHeaderBytes, answer + kHeaderBytes, asked - kHeaderBytes);
}

DnsExchange exchangeOverUdp(const DnsPeer &server, const std::vector<uint8_t> &query, int timeoutMs)
{
    DnsExchange exchange;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_storage peer{};
    const socklen_t peerSize = server.address.toSockaddr(peer, server.port);
    const Socket socket(::socket(peer.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0 || ::connect(socket.fd(), reinterpret_cast<sockaddr *>(&peer), peerSize) != 0
        || ::send(socket.fd(), query.data(), query.size(), 0) < 0) {
        exchange.failure = errorWords(errno);
        return exchange;
    }
    std::vector<uint8_t> datagram(kLargestMessage);
    for (;;) {
        pollfd ready{socket.fd(), POLLIN, 0};
        const int waited = poll(&ready, 1, msLeft(deadline));
        if (waited < 0 && errno == EINTR)
            continue;
        if (waited <= 0) {
            exchange.failure = timedOut(timeoutMs);
            return exchange;
        }
        const ssize_t got = ::recv(socket.fd(), datagram.data(), datagram.size(), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got < 0) { // an ICMP error for the query: port unreachable, say
            exchange.failure = errorWords(errno);
            return exchange;
        }
        if (answersQuery(query, datagram.data(), size_t(got))) {
            exchange.answer.assign(datagram.begin(), datagram.begin() + got);
            return exchange;
        }
        ++exchange.ignored;
    }
}

DnsExchange exchangeOverTcp(const DnsPeer &server, const std::vector<uint8_t> &query, int timeoutMs)
{
    DnsExchange exchange;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    TcpConnection connection(server.address.family());
    QByteArray message;
    message.append(char(query.size() >> 8)).append(char(query.size() & 0xff));
    message.append(reinterpret_cast<const char *>(query.data()), qsizetype(query.size()));
    if (!connection.created() || !connection.connectTo(server.address, server.port, msLeft(deadline))
        || !connection.sendAll(message)) {
        exchange.failure = errno == ETIMEDOUT ? timedOut(timeoutMs) : errorWords(errno);
        return exchange;
    }
    QByteArray received;
    for (;;) {
        QByteArray part;
        if (!connection.receive(part, int(kLargestMessage), msLeft(deadline)) || msLeft(deadline) == 0) {
            exchange.failure = errno == ETIMEDOUT || msLeft(deadline) == 0
                ? QStringLiteral("no whole answer within %1 s").arg(timeoutMs / 1000.0)
                : errorWords(errno);
            return exchange;
        }
        if (part.isEmpty()) {
            exchange.failure = QStringLiteral("the server closed the connection before the whole answer");
            return exchange;
        }
        received += part;
        if (received.size() < 2)
            continue;
        const qsizetype length = (uint8_t(received[0]) << 8) | uint8_t(received[1]);
        if (received.size() < 2 + length)
            continue;
        const auto *answer = reinterpret_cast<const uint8_t *>(received.constData() + 2);
        if (!answersQuery(query, answer, size_t(length))) {
            exchange.failure = QStringLiteral("the server's answer is not an answer to the query");
            return exchange;
        }
        exchange.answer.assign(answer, answer + length);
        return exchange;
    }
}

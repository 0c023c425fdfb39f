#pragma once

#include "ipaddress.h"

#include <QByteArray>
#include <QList>

#include <memory>

// Peers are outside our control: no wait on one lasts longer than this.
constexpr int kPeerSilenceLimitMs = 30000;

// One TCP connection with bounded waits. Failures leave errno set.
class TcpConnection {
public:
    // A socket of the family the peer's address will have.
    explicit TcpConnection(IpAddress::Family family);
    ~TcpConnection();
    TcpConnection(const TcpConnection &) = delete;
    TcpConnection &operator=(const TcpConnection &) = delete;

    bool created() const { return fd_ >= 0; }
    // Fails with ETIMEDOUT when nothing answers within timeoutMs.
    bool connectTo(const IpAddress &address, int port, int timeoutMs);
    bool sendAll(const QByteArray &data);
    // One receive of at most maxBytes: the bytes (empty once the peer has
    // closed), or false on an error or timeoutMs of silence.
    bool receive(QByteArray &bytes, int maxBytes, int timeoutMs);
    // Reads until exactly count bytes have come, however they were split; false
    // when the peer closed, failed or fell silent for timeoutMs before that.
    bool receiveExactly(QByteArray &bytes, int count, int timeoutMs);
    // Reads until a line end (CR or LF) has come, the peer closed or
    // maxBytes are in, however it was split; false on an error or timeoutMs
    // of silence before anything came.
    bool receiveLine(QByteArray &bytes, int maxBytes, int timeoutMs);

private:
    bool waitFor(short events, int timeoutMs);
    int fd_;
};

// A connection to the first of addresses that takes it: one that refuses or
// cannot be reached gives way to the next, as a browser does; a silent one
// ends the attempts (each waits up to timeoutMs). Nothing (errno set) when
// none took it.
std::unique_ptr<TcpConnection> connectToFirstOf(const QList<IpAddress> &addresses, int port, int timeoutMs);

// A TCP service's port from the services database, or the fallback.
int servicePort(const char *service, int fallback, const char *protocol = "tcp");

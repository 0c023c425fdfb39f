#pragma once

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>

class QHttpServer;
class CappedTcpServer;

// The metrics endpoint: GET /metrics answers with what text() gives (the
// Prometheus text format), anything else with 404. It runs on the window
// thread and answers at once. It holds a few connections at a time (an idle
// one gives way to a new one; a newcomer waits its turn when none is idle), a
// few per client address; it reads at most
// a small request from each, and drops a connection whose request head takes
// too long, that stays idle, or that leaves its answers unread.
class MetricsServer : public QObject {
    Q_OBJECT
public:
    explicit MetricsServer(std::function<QString()> text, QObject *parent = nullptr);
    ~MetricsServer() override;

    // Listens on address:port (after stopping any earlier listener); false
    // when that address or port cannot be had.
    bool listen(const QHostAddress &address, quint16 port);
    void stop();
    bool listening() const;

    static constexpr int kMostConnections = 16;
    static constexpr int kMostPerAddress = 8;
    static constexpr qint64 kMostRequestBytes = 16 * 1024;
    static constexpr qint64 kMostUnsentBytes = 1024 * 1024;

    // How long a request head may take to arrive, and a connection may wait
    // between requests; tests shorten them.
    struct Deadlines {
        int requestHeadMs = 5000;
        int idleMs = 10000;
        int freshMs = 250; // a new connection's while to send its request before it may give way
    };
    static Deadlines &deadlines();

private:
    std::function<QString()> text_;
    std::unique_ptr<QHttpServer> http_;
    CappedTcpServer *tcp_ = nullptr;
};

#pragma once

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>

class QHttpServer;
class CappedTcpServer;

// The metrics endpoint: GET /metrics answers with what text() gives (the
// Prometheus text format), anything else with 404. It runs on the window
// thread, answers at once, takes at most a few connections at a time, reads
// at most a small request from each and drops one that stays silent.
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
    static constexpr qint64 kMostRequestBytes = 16 * 1024;
    static constexpr int kIdleLimitMs = 10000;

private:
    std::function<QString()> text_;
    std::unique_ptr<QHttpServer> http_;
    CappedTcpServer *tcp_ = nullptr;
};

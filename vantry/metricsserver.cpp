#include "metricsserver.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// Takes connections only while fewer than the limit are open, each with a
// bounded read buffer and an idle deadline.
class CappedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor) || open_ >= MetricsServer::kMostConnections) {
            socket->abort(); // closes the descriptor too
            socket->deleteLater();
            return;
        }
        ++open_;
        socket->setReadBufferSize(MetricsServer::kMostRequestBytes);
        QTimer::singleShot(MetricsServer::kIdleLimitMs, socket, &QTcpSocket::abort);
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        addPendingConnection(socket);
    }

private:
    int open_ = 0;
};

MetricsServer::MetricsServer(std::function<QString()> text, QObject *parent) : QObject(parent), text_(std::move(text))
{
}

MetricsServer::~MetricsServer() = default;

bool MetricsServer::listen(const QHostAddress &address, quint16 port)
{
    stop();
    auto tcp = std::make_unique<CappedTcpServer>();
    if (!tcp->listen(address, port))
        return false;
    http_ = std::make_unique<QHttpServer>();
    http_->route(QStringLiteral("/metrics"), QHttpServerRequest::Method::Get, [this] {
        QHttpServerResponse response(QByteArrayLiteral("text/plain; version=0.0.4; charset=utf-8"), text_().toUtf8());
        return response;
    });
    tcp_ = tcp.release();
    tcp_->setParent(http_.get());
    http_->bind(tcp_);
    return true;
}

void MetricsServer::stop()
{
    http_.reset();
    tcp_ = nullptr;
}

bool MetricsServer::listening() const
{
    return tcp_ && tcp_->isListening();
}

#include "metricsserver.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const char *const kInRequest = "inRequest";
const char *const kHttp10 = "http10";

QTimer *deadlineOf(QTcpSocket *socket)
{
    return socket->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// A request has begun: its head must arrive within the deadline. Notes too
// whether it speaks HTTP/1.0, which closes after the answer unless asked not to.
void requestBegins(QTcpSocket *socket)
{
    if (socket->property(kInRequest).toBool())
        return;
    socket->setProperty(kInRequest, true);
    deadlineOf(socket)->start(MetricsServer::deadlines().requestHeadMs);
    const QByteArray start = socket->peek(512);
    const qsizetype lineEnd = start.indexOf("\r\n");
    socket->setProperty(kHttp10, lineEnd > 0 && start.left(lineEnd).endsWith("HTTP/1.0"));
}

// An answer went out: the connection may wait for the next request a while.
// False when it is to close instead.
bool keepAfterAnswer(QTcpSocket *socket, const QHttpServerRequest &request)
{
    socket->setProperty(kInRequest, false);
    deadlineOf(socket)->start(MetricsServer::deadlines().idleMs);
    const QByteArray connection = request.value("Connection").toLower();
    if (connection.contains("close"))
        return false;
    return !socket->property(kHttp10).toBool() || connection.contains("keep-alive");
}

} // namespace

// Takes connections up to a limit, a few per client address, each with a
// bounded read buffer and deadlines; when full, the oldest connection gives
// way, so that a well-behaved scraper always gets in.
class CappedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            socket->deleteLater();
            return;
        }
        makeRoomFor(socket->peerAddress());
        open_.append(socket);
        socket->setReadBufferSize(MetricsServer::kMostRequestBytes);
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, &QTcpSocket::abort);
        deadline->start(MetricsServer::deadlines().requestHeadMs);
        // Before the HTTP server's own reading: this one runs first.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { requestBegins(socket); });
        connect(socket, &QObject::destroyed, this, [this] { open_.removeAll(nullptr); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        addPendingConnection(socket);
    }

private:
    void makeRoomFor(const QHostAddress &peer)
    {
        open_.removeAll(nullptr);
        QList<QPointer<QTcpSocket>> samePeer;
        for (const QPointer<QTcpSocket> &socket : open_)
            if (socket->peerAddress() == peer)
                samePeer.append(socket);
        if (samePeer.size() >= MetricsServer::kMostPerAddress)
            drop(samePeer.first());
        else if (open_.size() >= MetricsServer::kMostConnections)
            drop(open_.first());
    }

    void drop(QTcpSocket *socket)
    {
        open_.removeAll(socket);
        socket->abort();
        socket->deleteLater();
    }

    QList<QPointer<QTcpSocket>> open_; // oldest first
};

MetricsServer::MetricsServer(std::function<QString()> text, QObject *parent) : QObject(parent), text_(std::move(text))
{
}

MetricsServer::~MetricsServer() = default;

MetricsServer::Deadlines &MetricsServer::deadlines()
{
    static Deadlines deadlines;
    return deadlines;
}

bool MetricsServer::listen(const QHostAddress &address, quint16 port)
{
    stop();
    auto tcp = std::make_unique<CappedTcpServer>();
    if (!tcp->listen(address, port))
        return false;
    http_ = std::make_unique<QHttpServer>();
    http_->route(QStringLiteral("/metrics"), QHttpServerRequest::Method::Get,
                 [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                     QTcpSocket *socket = responder.socket();
                     if (socket->state() != QAbstractSocket::ConnectedState)
                         return;
                     // A client that sends requests but reads no answers is dropped
                     // before its answers pile up.
                     if (socket->bytesToWrite() > kMostUnsentBytes) {
                         socket->abort();
                         return;
                     }
                     responder.write(text_().toUtf8(), QByteArrayLiteral("text/plain; version=0.0.4; charset=utf-8"));
                     if (!keepAfterAnswer(socket, request))
                         socket->disconnectFromHost();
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

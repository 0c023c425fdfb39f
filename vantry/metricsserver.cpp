#include "metricsserver.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace {

const char *const kInRequest = "inRequest";
const char *const kHttp10 = "http10";
const char *const kAnswered = "answered";
const char *const kSince = "since"; // accepted, or last answered (steadyMs)

// A connection's age is measured on the steady clock: setting the system
// clock neither shields a connection nor drops one.
qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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
    socket->setProperty(kAnswered, true);
    socket->setProperty(kSince, steadyMs());
    deadlineOf(socket)->start(MetricsServer::deadlines().idleMs);
    const QByteArray connection = request.value("Connection").toLower();
    if (connection.contains("close"))
        return false;
    return !socket->property(kHttp10).toBool() || connection.contains("keep-alive");
}

} // namespace

// Takes connections up to a limit, a few per client address, each with a
// bounded read buffer and deadlines. When full, a connection idle after an
// answer gives way first, then the oldest that has had a while to send its
// request; one whose answer is going out never does. With none to give way,
// the newcomer waits (and accepting pauses) until a slot frees, so a burst
// of scrapes is served in turn and a well-behaved scraper always gets in.
class CappedTcpServer : public QTcpServer {
public:
    explicit CappedTcpServer(QObject *parent = nullptr) : QTcpServer(parent)
    {
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, &CappedTcpServer::admitWaiting);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            socket->deleteLater();
            return;
        }
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, &CappedTcpServer::admitWaiting); });
        socket->setProperty(kSince, steadyMs());
        // While it waits, its request stays with the kernel, to be read (and
        // heard) once it is let in.
        socket->setReadBufferSize(1);
        waiting_.append(socket);
        admitWaiting();
    }

private:
    void admitWaiting()
    {
        open_.removeAll(nullptr);
        waiting_.removeAll(nullptr);
        while (!waiting_.isEmpty() && makeRoomFor(waiting_.first()->peerAddress()))
            admit(waiting_.takeFirst());
        if (waiting_.isEmpty()) {
            resumeAccepting();
            return;
        }
        pauseAccepting();
        retry_.start(MetricsServer::deadlines().freshMs);
    }

    void admit(QTcpSocket *socket)
    {
        open_.append(socket);
        socket->setReadBufferSize(MetricsServer::kMostRequestBytes);
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, &QTcpSocket::abort);
        deadline->start(MetricsServer::deadlines().requestHeadMs);
        // Before the HTTP server's own reading: this one runs first.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { requestBegins(socket); });
        addPendingConnection(socket);
    }

    // How readily a connection gives way: 0 idle after an answer, 1 had its
    // while to send a request, -1 never (its answer is going out, or it is new).
    static int readiness(const QTcpSocket &socket)
    {
        if (socket.bytesToWrite() > 0)
            return -1;
        if (!socket.property(kInRequest).toBool() && socket.property(kAnswered).toBool())
            return 0;
        const qint64 age = steadyMs() - socket.property(kSince).toLongLong();
        return age >= MetricsServer::deadlines().freshMs ? 1 : -1;
    }

    // Room for one more from peer, made by dropping one that gives way; false
    // when none does.
    bool makeRoomFor(const QHostAddress &peer)
    {
        QList<QTcpSocket *> samePeer;
        for (const QPointer<QTcpSocket> &socket : std::as_const(open_))
            if (socket->peerAddress() == peer)
                samePeer.append(socket);
        QList<QTcpSocket *> candidates;
        if (samePeer.size() >= MetricsServer::kMostPerAddress)
            candidates = samePeer;
        else if (open_.size() >= MetricsServer::kMostConnections)
            for (const QPointer<QTcpSocket> &socket : std::as_const(open_))
                candidates.append(socket);
        else
            return true;
        for (const int rank : {0, 1})
            for (QTcpSocket *socket : std::as_const(candidates)) // oldest first
                if (readiness(*socket) == rank) {
                    drop(socket);
                    return true;
                }
        return false;
    }

    void drop(QTcpSocket *socket)
    {
        open_.removeAll(socket);
        socket->abort();
        socket->deleteLater();
    }

    QList<QPointer<QTcpSocket>> open_;    // oldest first
    QList<QPointer<QTcpSocket>> waiting_; // accepted, not yet let in
    QTimer retry_;                        // until a newcomer's elders have had their while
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

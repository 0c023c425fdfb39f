#include "httpget.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// One HTTP request on loopback: the status line and the body.
QPair<QByteArray, QByteArray> httpGet(quint16 port, const QByteArray &method, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // Until the whole body (as Content-Length says) is in, or the server
    // closes; the event loop runs meanwhile, as the server is in this thread.
    QByteArray answer;
    qsizetype split = -1;
    qsizetype length = -1;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QTest::qWait(5);
        answer += socket.readAll();
        split = answer.indexOf("\r\n\r\n");
        if (split >= 0 && length < 0) {
            const QRegularExpression field(QStringLiteral("content-length: *(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
            const auto match = field.match(QString::fromLatin1(answer.left(split)));
            length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        }
        if ((split >= 0 && answer.size() >= split + 4 + length) || socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    return {answer.left(answer.indexOf("\r\n")), split < 0 ? QByteArray() : answer.mid(split + 4)};
}

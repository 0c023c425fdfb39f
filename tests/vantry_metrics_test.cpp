// The metrics endpoint against unfriendly clients on loopback: requests
// pipelined with no answer ever read, heads sent a byte at a time, and
// clients that ask for the connection to close.
#include "httpget.h"
#include "metricsserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// This process's resident memory, in MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::unique_ptr<QTcpSocket>> connectMany(quint16 port, int count)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    for (const auto &socket : sockets)
        socket->waitForConnected(2000);
    return sockets;
}

} // namespace

class VantryMetricsTest : public QObject {
    Q_OBJECT

    // A page of metrics about as large as a hundred hosts make.
    MetricsServer server{[] { return QString(20 * 1024, QLatin1Char('m')) + QLatin1Char('\n'); }};
    quint16 port = 0;

private slots:
    void init()
    {
        MetricsServer::deadlines() = {1000, 2000};
        port = freePort();
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
    }
    void cleanup() { server.stop(); }

    // Answers nobody reads are not heaped up without bound; a scrape still gets in.
    void unreadAnswersAreBounded()
    {
        const double before = residentMb();
        const auto sockets = connectMany(port, MetricsServer::kMostConnections);
        QByteArray requests;
        for (int i = 0; i < 3000; ++i)
            requests += "GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n";
        for (const auto &socket : sockets)
            socket->write(requests);
        QElapsedTimer clock;
        clock.start();
        double most = 0;
        while (clock.elapsed() < 3000) {
            QTest::qWait(50);
            most = qMax(most, residentMb() - before);
        }
        // Unbounded, 16 clients × 3000 answers × 20 KB would be near 1 GB.
        QVERIFY2(most < 150, qPrintable(QStringLiteral("grew by %1 MB").arg(most)));
        QCOMPARE(httpGet(port, "GET", "/metrics").first, QByteArray("HTTP/1.1 200 OK"));
    }

    // Slow heads from one client neither hold every slot nor keep a scrape out.
    void slowHeadsLeaveRoomForAScrape()
    {
        const auto slow = connectMany(port, 2 * MetricsServer::kMostConnections);
        for (int round = 0; round < 3; ++round) {
            for (const auto &socket : slow)
                socket->write("G");
            QTest::qWait(300);
        }
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(httpGet(port, "GET", "/metrics").first, QByteArray("HTTP/1.1 200 OK"));
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        // A head that never ends is dropped once its deadline has passed.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(slow.begin(), slow.end(),
                        [](const auto &socket) { return socket->state() == QAbstractSocket::UnconnectedState; }),
            5000);
    }

    // Many scrapes at once from one address are served in turn: none is cut
    // off mid-answer to make room for a newer one.
    void parallelScrapesAllAnswered()
    {
        constexpr int kScrapes = 200;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::vector<QByteArray> answers(kScrapes);
        for (int i = 0; i < kScrapes; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *socket = sockets.back().get();
            socket->connectToHost(QHostAddress::LocalHost, port); // the request goes once connected
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, &answer = answers[size_t(i)]] { answer += socket->readAll(); });
            socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(sockets.begin(), sockets.end(),
                        [](const auto &socket) { return socket->state() == QAbstractSocket::UnconnectedState; }),
            20000);
        const auto whole = std::count_if(answers.begin(), answers.end(), [](const QByteArray &answer) {
            return answer.startsWith("HTTP/1.1 200 OK") && answer.endsWith("m\n");
        });
        QCOMPARE(int(whole), kScrapes);
    }

    // The connection closes after the answer when the client asks, and for
    // HTTP/1.0 unless it asks to keep it; HTTP/1.1 keeps it open.
    void closesWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Connection: close")
            << QByteArray("GET /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n") << true;
        QTest::newRow("HTTP/1.0") << QByteArray("GET /metrics HTTP/1.0\r\n\r\n") << true;
        QTest::newRow("HTTP/1.0 keep-alive")
            << QByteArray("GET /metrics HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << false;
        QTest::newRow("HTTP/1.1") << QByteArray("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n") << false;
    }
    void closesWhenAsked()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, closed);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(request);
        QByteArray answer;
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).size() > 20 * 1024, 2000);
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));
        QTest::qWait(300);
        QCOMPARE(socket.state() == QAbstractSocket::UnconnectedState, closed);
    }
};

QTEST_MAIN(VantryMetricsTest)
#include "vantry_metrics_test.moc"

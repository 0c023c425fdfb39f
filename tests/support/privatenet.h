#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtTest>

// Network tests run in network and host-name namespaces of their own with only
// loopback and a veth pair (silent0 02:00:5e:10:00:01, silent1
// 02:00:5e:10:00:02) that swallows everything sent to kSilentAddress, and with
// a resolver that knows only the names below (no DNS leaves the namespace).
// Call enterPrivateNetwork() first thing in main, while the process is still
// single-threaded. Needs root; without it the network tests skip.
bool enterPrivateNetwork();
bool privateNetworkReady();

// Allows (or refuses) unprivileged ICMP datagram sockets in this namespace.
void allowDatagramPing(bool allowed);

inline const char *const kSilentAddress = "198.18.99.1";
inline const char *const kUnroutedAddress = "198.18.98.1"; // its route says unreachable: nothing can be sent
inline const char *const kSilentAddressV6 = "2001:2:99::1";
inline const char *const kUnroutedAddressV6 = "2001:2:98::1";
inline const char *const kLoopbackName = "loopback.orvane.test"; // 127.0.0.1, alias "loopalias"
// The namespace's host name, with two addresses: 127.0.1.1 and 127.0.1.2.
inline const char *const kTestHostName = "orvanetest";

#define REQUIRE_PRIVATE_NETWORK()                                                                                      \
    do {                                                                                                               \
        if (!privateNetworkReady())                                                                                    \
            QSKIP("needs root to run in a private network namespace");                                                 \
    } while (0)

#define ORVANE_NETWORK_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        enterPrivateNetwork();                                                                                         \
        QApplication app(argc, argv);                                                                                  \
        QCoreApplication::setApplicationName(QStringLiteral(TEST_PROGRAM_NAME));                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A full disk under folder, in this mount namespace only: a small file system
// mounted there holding files (name, contents), the rest of its room taken,
// so that every later write in it fails with "No space left on device".
class FullFolder {
public:
    FullFolder(const QString &folder, const QList<QPair<QString, QByteArray>> &files);
    ~FullFolder();
    bool ready() const { return ready_; }

private:
    QString folder_;
    bool ready_ = false;
};

// The ICMP echo library on loopback and a silent route, over both socket kinds.

#include "icmpbinding.h"
#include "privatenet.h"

#include <QApplication>
#include <QElapsedTimer>

#include <QFile>

#include <arpa/inet.h>
#include <netinet/ip.h>
#include <linux/icmp.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

IcmpFunctions icmp;
std::atomic<bool> refuseTtl{false};

struct Echo {
    uint32_t replies = 0;
    std::vector<uint8_t> buffer;
    const ICMP_ECHO_REPLY &reply() const { return *reinterpret_cast<const ICMP_ECHO_REPLY *>(buffer.data()); }
};

Echo sendEcho(HANDLE handle, const char *address, uint16_t size, uint32_t timeoutMs,
              const IP_OPTION_INFORMATION *options = nullptr)
{
    std::vector<uint8_t> data(size, 0xAA);
    Echo echo;
    echo.buffer.assign(size + sizeof(ICMP_ECHO_REPLY), 0x55);
    echo.replies = icmp.sendEcho(handle, inet_addr(address), data.data(), size, options, echo.buffer.data(),
                                 echo.buffer.size(), timeoutMs);
    return echo;
}

// Makes the namespace's kernel ignore echo requests, so the test can answer
// them itself; everything else about loopback stays as it is.
void ignoreEchoRequests(bool ignore)
{
    QFile setting(QStringLiteral("/proc/sys/net/ipv4/icmp_echo_ignore_all"));
    if (setting.open(QIODevice::WriteOnly))
        setting.write(ignore ? "1" : "0");
}

uint16_t onesComplement(const uint8_t *data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length % 2)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// A peer of the test's own on loopback: sees the library's echo requests and
// answers with whatever ICMP message the test makes of them.
class HandMadePeer {
public:
    HandMadePeer() : fd_(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP))
    {
        const timeval wait{2, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~HandMadePeer() { close(fd_); }

    // The next echo request on loopback: its ICMP header and data.
    std::vector<uint8_t> nextRequest()
    {
        std::vector<uint8_t> packet(65536);
        for (;;) {
            const ssize_t length = recv(fd_, packet.data(), packet.size(), 0);
            if (length <= 0)
                return {};
            const size_t header = (packet[0] & 0x0F) * 4u;
            if (static_cast<size_t>(length) > header + 8 && packet[header] == ICMP_ECHO)
                return std::vector<uint8_t>(packet.begin() + header, packet.begin() + length);
        }
    }

    // Sends an ICMP message; its checksum is made right, or wrong on request.
    void send(std::vector<uint8_t> message, bool goodChecksum = true)
    {
        message[2] = message[3] = 0;
        uint16_t sum = onesComplement(message.data(), message.size());
        if (!goodChecksum)
            sum ^= 0x0101;
        std::memcpy(&message[2], &sum, 2);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = inet_addr("127.0.0.1");
        sendto(fd_, message.data(), message.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    }

private:
    int fd_;
};

} // namespace

// Stands in for the system's setsockopt inside the library, so a test can make
// setting the TTL fail; everything else goes through.
extern "C" int setsockopt(int fd, int level, int name, const void *value, socklen_t size)
{
    using Setsockopt = int (*)(int, int, int, const void *, socklen_t);
    static const auto real = reinterpret_cast<Setsockopt>(dlsym(RTLD_NEXT, "setsockopt"));
    if (refuseTtl && level == SOL_IP && name == IP_TTL) {
        errno = EPERM;
        return -1;
    }
    return real(fd, level, name, value, size);
}

class IcmpTest : public QObject {
    Q_OBJECT

private:
    void socketKinds()
    {
        QTest::addColumn<bool>("datagram");
        QTest::newRow("datagram socket") << true;
        QTest::newRow("raw socket") << false;
    }

private slots:
    void initTestCase()
    {
        const std::string path = icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString());
        QCOMPARE(loadIcmpLibrary(path, icmp), IcmpLoadResult::Loaded);
    }

    void loadFailures()
    {
        IcmpFunctions none;
        QCOMPARE(loadIcmpLibrary("/nonexistent/libicmp.so", none), IcmpLoadResult::LibraryMissing);
        QCOMPARE(loadIcmpLibrary("libm.so.6", none), IcmpLoadResult::FunctionMissing);
        QVERIFY(!none.sendEcho);
    }

    void replyFields_data()
    {
        QTest::addColumn<bool>("datagram");
        QTest::addColumn<int>("size");
        for (bool datagram : {true, false})
            for (int size : {8, 32, 512})
                QTest::addRow("%s, %d bytes", datagram ? "datagram" : "raw", size) << datagram << size;
    }
    void replyFields()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        QFETCH(int, size);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        QVERIFY(handle != INVALID_HANDLE_VALUE);

        const Echo echo = sendEcho(handle, "127.0.0.1", static_cast<uint16_t>(size), 1000);
        QCOMPARE(echo.replies, 1u);
        const ICMP_ECHO_REPLY &reply = echo.reply();
        QCOMPARE(reply.Address, inet_addr("127.0.0.1"));
        QCOMPARE(reply.Status, uint32_t(IP_SUCCESS));
        QCOMPARE(reply.DataSize, uint16_t(size));
        QCOMPARE(reply.Data, uint32_t(sizeof(ICMP_ECHO_REPLY)));
        QCOMPARE(reply.Options.Ttl, uint8_t(64));
        QVERIFY(reply.RoundTripTime < 1000);
        for (int i = 0; i < size; ++i)
            QCOMPARE(echo.buffer[sizeof(ICMP_ECHO_REPLY) + i], uint8_t(0xAA));
        QVERIFY(icmp.closeHandle(handle));
    }

    void timeoutHonoured_data() { socketKinds(); }
    void timeoutHonoured()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        QElapsedTimer timer;
        timer.start();
        const Echo echo = sendEcho(handle, kSilentAddress, 32, 400);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(echo.replies, 0u);
        QCOMPARE(echo.reply().Status, uint32_t(IP_REQ_TIMED_OUT));
        QVERIFY2(elapsed >= 400 && elapsed < 900, qPrintable(QString::number(elapsed)));
        icmp.closeHandle(handle);
    }

    // Two threads with their own handles: each sees only its own answers, even
    // when one waits on a silent host while the other's replies pour in.
    void concurrentCallersGetOwnReplies_data() { socketKinds(); }
    void concurrentCallersGetOwnReplies()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        std::atomic<int> wrongReplies{0};
        std::atomic<int> silentReplies{0};
        auto pingLoopback = [&](uint16_t size) {
            HANDLE handle = icmp.createFile();
            for (int i = 0; i < 300; ++i) {
                const Echo echo = sendEcho(handle, "127.0.0.1", size, 1000);
                if (echo.replies != 1 || echo.reply().DataSize != size)
                    ++wrongReplies;
            }
            icmp.closeHandle(handle);
        };
        auto pingSilent = [&] {
            HANDLE handle = icmp.createFile();
            for (int i = 0; i < 2; ++i)
                silentReplies += sendEcho(handle, kSilentAddress, 64, 500).replies;
            icmp.closeHandle(handle);
        };
        std::thread first(pingLoopback, 40), second(pingLoopback, 48), silent(pingSilent);
        first.join();
        second.join();
        silent.join();
        QCOMPARE(wrongReplies.load(), 0);
        QCOMPARE(silentReplies.load(), 0);
    }

    void ttlOptionIsApplied_data() { socketKinds(); }
    void ttlOptionIsApplied()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        IP_OPTION_INFORMATION options{};
        options.Ttl = 7;
        // Loopback answers with its own TTL, but the request still goes out.
        QCOMPARE(sendEcho(handle, "127.0.0.1", 32, 1000, &options).replies, 1u);
        QCOMPARE(sendEcho(handle, "127.0.0.1", 32, 1000).reply().Options.Ttl, uint8_t(64));
        icmp.closeHandle(handle);
    }

    // A probe must never leave with another TTL than the one asked for.
    void ttlThatCannotBeSetFailsTheEcho()
    {
        REQUIRE_PRIVATE_NETWORK();
        HANDLE handle = icmp.createFile();
        IP_OPTION_INFORMATION options{};
        options.Ttl = 7;
        refuseTtl = true;
        const Echo echo = sendEcho(handle, "127.0.0.1", 32, 1000, &options);
        const int error = errno;
        refuseTtl = false;
        QCOMPARE(echo.replies, 0u);
        QCOMPARE(error, EPERM);
        QCOMPARE(echo.reply().Status, uint32_t(IP_GENERAL_FAILURE));
        QCOMPARE(sendEcho(handle, "127.0.0.1", 32, 1000, &options).replies, 1u);
        icmp.closeHandle(handle);
    }

    // Raw sockets see every reply that arrives: a damaged one must not count.
    void rawSocketRefusesBadChecksums_data()
    {
        QTest::addColumn<bool>("goodChecksum");
        QTest::newRow("damaged reply") << false;
        QTest::newRow("sound reply") << true;
    }
    void rawSocketRefusesBadChecksums()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, goodChecksum);
        allowDatagramPing(false);
        ignoreEchoRequests(true);
        HandMadePeer peer;
        HANDLE handle = icmp.createFile();
        Echo echo;
        std::thread request([&] { echo = sendEcho(handle, "127.0.0.1", 32, 1000); });
        std::vector<uint8_t> reply = peer.nextRequest();
        QVERIFY(!reply.empty());
        reply[0] = ICMP_ECHOREPLY;
        peer.send(reply, goodChecksum);
        request.join();
        ignoreEchoRequests(false);
        icmp.closeHandle(handle);
        QCOMPARE(echo.replies, goodChecksum ? 1u : 0u);
    }

    // An error that arrives after its echo timed out does not fail the next echo.
    void lateErrorDoesNotPoisonTheNextEcho_data() { socketKinds(); }
    void lateErrorDoesNotPoisonTheNextEcho()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        ignoreEchoRequests(true);
        HandMadePeer peer;
        HANDLE handle = icmp.createFile();
        Echo first;
        std::thread request([&] { first = sendEcho(handle, "127.0.0.1", 32, 200); });
        const std::vector<uint8_t> quoted = peer.nextRequest();
        request.join();
        QVERIFY(!quoted.empty());
        QCOMPARE(first.replies, 0u);
        // Destination host unreachable, quoting the request's IP header and first 8 bytes.
        std::vector<uint8_t> error{ICMP_DEST_UNREACH, ICMP_HOST_UNREACH, 0, 0, 0, 0, 0, 0};
        iphdr inner{};
        inner.version = 4;
        inner.ihl = 5;
        inner.ttl = 64;
        inner.protocol = IPPROTO_ICMP;
        inner.tot_len = htons(static_cast<uint16_t>(sizeof inner + quoted.size()));
        inner.saddr = inner.daddr = inet_addr("127.0.0.1");
        const auto *innerBytes = reinterpret_cast<const uint8_t *>(&inner);
        error.insert(error.end(), innerBytes, innerBytes + sizeof inner);
        error.insert(error.end(), quoted.begin(), quoted.begin() + 8);
        peer.send(error);
        QTest::qWait(100); // the error lands on the handle's socket
        ignoreEchoRequests(false);
        const Echo second = sendEcho(handle, "127.0.0.1", 32, 1000);
        icmp.closeHandle(handle);
        QCOMPARE(second.replies, 1u);
        QCOMPARE(second.reply().Status, uint32_t(IP_SUCCESS));
    }

    // An ordinary user gets a datagram socket exactly when ping_group_range
    // allows; when it does not, the library says how to widen it.
    void unprivilegedUser_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("group range open") << true;
        QTest::newRow("group range closed") << false;
    }
    void unprivilegedUser()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, allowed);
        allowDatagramPing(allowed);
        int errors[2];
        QCOMPARE(pipe(errors), 0);
        const pid_t child = fork();
        if (child == 0) {
            dup2(errors[1], STDERR_FILENO);
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(10);
            HANDLE handle = icmp.createFile();
            if (handle == INVALID_HANDLE_VALUE)
                _exit(20);
            _exit(sendEcho(handle, "127.0.0.1", 32, 1000).replies == 1 ? 0 : 30);
        }
        close(errors[1]);
        QFile said;
        QVERIFY(said.open(errors[0], QIODevice::ReadOnly, QFile::AutoCloseHandle));
        const QByteArray explanation = said.readAll();
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), allowed ? 0 : 20);
        QCOMPARE(explanation.contains("sudo sysctl -w net.ipv4.ping_group_range=\"0 2147483647\""), !allowed);
    }

    // The address-taking entry: the answer's address as a socket address, the
    // round trip in microseconds.
    void echoToSocketAddress()
    {
        REQUIRE_PRIVATE_NETWORK();
        HANDLE handle = icmp.createFile();
        QVERIFY(handle != INVALID_HANDLE_VALUE);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = inet_addr("127.0.0.1");
        std::vector<uint8_t> data(32, 0xAA);
        std::vector<uint8_t> buffer(sizeof(ICMP_ECHO_REPLY_EX) + data.size());
        QCOMPARE(icmp.sendEchoTo(handle, reinterpret_cast<const sockaddr *>(&to), sizeof to, data.data(),
                                 uint16_t(data.size()), nullptr, buffer.data(), uint32_t(buffer.size()), 1000),
                 1u);
        const auto &reply = *reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer.data());
        QCOMPARE(reply.Status, uint32_t(IP_SUCCESS));
        QCOMPARE(reply.Address.ss_family, sa_family_t(AF_INET));
        QCOMPARE(reinterpret_cast<const sockaddr_in *>(&reply.Address)->sin_addr.s_addr, to.sin_addr.s_addr);
        QCOMPARE(reply.DataSize, uint16_t(32));
        QVERIFY(reply.RoundTripTimeUs < 1000000);
        QVERIFY(std::memcmp(buffer.data() + reply.Data, data.data(), data.size()) == 0);
        icmp.closeHandle(handle);
    }

    void refusesBadArguments()
    {
        REQUIRE_PRIVATE_NETWORK();
        uint8_t small[27];
        QCOMPARE(
            icmp.sendEcho(INVALID_HANDLE_VALUE, inet_addr("127.0.0.1"), nullptr, 0, nullptr, small, sizeof small, 100),
            0u);
        HANDLE handle = icmp.createFile();
        QCOMPARE(icmp.sendEcho(handle, inet_addr("127.0.0.1"), nullptr, 0, nullptr, small, sizeof small, 100), 0u);
        QCOMPARE(errno, EINVAL);
        // A reply buffer of just the record still takes an echo, without its data.
        uint8_t recordOnly[sizeof(ICMP_ECHO_REPLY)];
        const uint8_t data[16] = {};
        QCOMPARE(icmp.sendEcho(handle, inet_addr("127.0.0.1"), data, sizeof data, nullptr, recordOnly,
                               sizeof recordOnly, 1000),
                 1u);
        icmp.closeHandle(handle);
        QVERIFY(!icmp.closeHandle(INVALID_HANDLE_VALUE));
    }
};

ORVANE_NETWORK_TEST_MAIN(IcmpTest)
#include "icmp_test.moc"

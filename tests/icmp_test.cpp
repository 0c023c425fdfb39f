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

#include <algorithm>
#include <atomic>
#include <map>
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

// An echo through the address-taking entry, to an address of either family.
struct EchoEx {
    uint32_t replies = 0;
    int error = 0;
    std::vector<uint8_t> buffer;
    const ICMP_ECHO_REPLY_EX &reply() const { return *reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer.data()); }
    QString from() const
    {
        char text[INET6_ADDRSTRLEN] = "";
        const auto &address = reply().Address;
        if (address.ss_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(address).sin_addr, text, sizeof text);
        else if (address.ss_family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 &>(address).sin6_addr, text, sizeof text);
        return QString::fromLatin1(text);
    }
};

// A socket address of either family from its text.
socklen_t socketAddress(const char *address, sockaddr_storage &to)
{
    to = sockaddr_storage{};
    if (inet_pton(AF_INET, address, &reinterpret_cast<sockaddr_in &>(to).sin_addr) == 1) {
        to.ss_family = AF_INET;
        return sizeof(sockaddr_in);
    }
    if (inet_pton(AF_INET6, address, &reinterpret_cast<sockaddr_in6 &>(to).sin6_addr) == 1)
        to.ss_family = AF_INET6;
    return sizeof(sockaddr_in6);
}

EchoEx sendEchoTo(HANDLE handle, const char *address, uint16_t size, uint32_t timeoutMs,
                  const IP_OPTION_INFORMATION *options = nullptr)
{
    sockaddr_storage to;
    const socklen_t toSize = socketAddress(address, to);
    std::vector<uint8_t> data(size, 0xAA);
    EchoEx echo;
    echo.buffer.assign(size + sizeof(ICMP_ECHO_REPLY_EX), 0x55);
    echo.replies = icmp.sendEchoTo(handle, reinterpret_cast<const sockaddr *>(&to), toSize, data.data(), size, options,
                                   echo.buffer.data(), uint32_t(echo.buffer.size()), timeoutMs);
    echo.error = errno;
    return echo;
}

// Makes the namespace's kernel ignore echo requests, so the test can answer
// them itself; everything else about loopback stays as it is.
void ignoreEchoRequests(bool ignore)
{
    for (const char *path : {"/proc/sys/net/ipv4/icmp_echo_ignore_all", "/proc/sys/net/ipv6/icmp/echo_ignore_all"}) {
        QFile setting(QString::fromLatin1(path));
        if (setting.open(QIODevice::WriteOnly))
            setting.write(ignore ? "1" : "0");
    }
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
    void kindsAndFamilies(const char *v4, const char *v6)
    {
        QTest::addColumn<bool>("datagram");
        QTest::addColumn<QString>("address");
        for (bool datagram : {true, false})
            for (const char *address : {v4, v6})
                QTest::addRow("%s, %s", datagram ? "datagram" : "raw", address) << datagram << QString(address);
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

    void timeoutHonoured_data() { kindsAndFamilies(kSilentAddress, kSilentAddressV6); }
    void timeoutHonoured()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        QFETCH(QString, address);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        QElapsedTimer timer;
        timer.start();
        const EchoEx echo = sendEchoTo(handle, qPrintable(address), 32, 400);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(echo.replies, 0u);
        QCOMPARE(echo.reply().Status, uint32_t(IP_REQ_TIMED_OUT));
        QVERIFY2(elapsed >= 400 && elapsed < 900, qPrintable(QString::number(elapsed)));
        icmp.closeHandle(handle);
    }

    // An address whose route says unreachable fails at once: nothing can be sent.
    void unroutedFailsAtOnce_data() { kindsAndFamilies(kUnroutedAddress, kUnroutedAddressV6); }
    void unroutedFailsAtOnce()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        QFETCH(QString, address);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        QElapsedTimer timer;
        timer.start();
        const EchoEx unrouted = sendEchoTo(handle, qPrintable(address), 32, 1000);
        QCOMPARE(unrouted.replies, 0u);
        QVERIFY2(unrouted.reply().Status == IP_DEST_NET_UNREACHABLE
                     || unrouted.reply().Status == IP_DEST_HOST_UNREACHABLE,
                 qPrintable(QString::number(unrouted.reply().Status)));
        QVERIFY(timer.elapsed() < 300);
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

    // The address-taking entry, both families over both socket kinds: the
    // answer's address as a socket address, the round trip in microseconds,
    // the hop limit or TTL it came with.
    void echoToSocketAddress_data() { kindsAndFamilies("127.0.0.1", "::1"); }
    void echoToSocketAddress()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        QFETCH(QString, address);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        QVERIFY(handle != INVALID_HANDLE_VALUE);
        IP_OPTION_INFORMATION options{};
        options.Ttl = 9; // loopback answers with its own default, but the request still goes out
        const IP_OPTION_INFORMATION *const asks[] = {nullptr, &options};
        for (const IP_OPTION_INFORMATION *asked : asks) {
            const EchoEx echo = sendEchoTo(handle, qPrintable(address), 32, 1000, asked);
            QCOMPARE(echo.replies, 1u);
            const auto &reply = echo.reply();
            QCOMPARE(reply.Status, uint32_t(IP_SUCCESS));
            QCOMPARE(reply.Address.ss_family, sa_family_t(address.contains(':') ? AF_INET6 : AF_INET));
            QCOMPARE(echo.from(), address);
            QCOMPARE(reply.DataSize, uint16_t(32));
            QCOMPARE(reply.Ttl, uint8_t(64));
            QVERIFY(reply.RoundTripTimeUs < 1000000);
            QVERIFY(
                std::all_of(echo.buffer.begin() + reply.Data, echo.buffer.end(), [](uint8_t b) { return b == 0xAA; }));
        }
        icmp.closeHandle(handle);
    }

    // Handles of both families at once, and one handle switching families:
    // every echo gets its own answer, from the address it was sent to.
    void familiesDoNotCross_data() { socketKinds(); }
    void familiesDoNotCross()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        std::atomic<int> wrong{0};
        auto pingLoop = [&](std::vector<const char *> addresses, uint16_t size) {
            HANDLE handle = icmp.createFile();
            for (int i = 0; i < 200; ++i) {
                const char *address = addresses[i % addresses.size()];
                const EchoEx echo = sendEchoTo(handle, address, size, 1000);
                if (echo.replies != 1 || echo.reply().DataSize != size || echo.from() != QLatin1String(address))
                    ++wrong;
            }
            icmp.closeHandle(handle);
        };
        std::thread v4(pingLoop, std::vector<const char *>{"127.0.0.1"}, 40);
        std::thread v6(pingLoop, std::vector<const char *>{"::1"}, 48);
        std::thread both(pingLoop, std::vector<const char *>{"::1", "127.0.0.1"}, 56);
        v4.join();
        v6.join();
        both.join();
        QCOMPARE(wrong.load(), 0);
    }

    // An ICMPv6 error quoting our request answers it, with the error's sender
    // and the matching status; one quoting another request does not.
    void ipv6ErrorQuotingTheRequest_data()
    {
        QTest::addColumn<bool>("datagram");
        QTest::addColumn<bool>("quotesOurs");
        for (bool datagram : {true, false})
            for (bool ours : {true, false})
                QTest::addRow("%s, %s", datagram ? "datagram" : "raw", ours ? "our request" : "another request")
                    << datagram << ours;
    }
    void ipv6ErrorQuotingTheRequest()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        QFETCH(bool, quotesOurs);
        allowDatagramPing(datagram);
        ignoreEchoRequests(true);
        const int peer = socket(AF_INET6, SOCK_RAW, IPPROTO_ICMPV6);
        QVERIFY(peer >= 0);
        const timeval wait{2, 0};
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        HANDLE handle = icmp.createFile();
        EchoEx echo;
        std::thread request([&] { echo = sendEchoTo(handle, "::1", 32, 600); });
        std::vector<uint8_t> quoted(65536);
        ssize_t length = 0;
        do
            length = recv(peer, quoted.data(), quoted.size(), 0);
        while (length > 0 && quoted[0] != 128);
        QVERIFY(length >= 8);
        quoted.resize(8);
        if (!quotesOurs)
            quoted[7] ^= 0x55; // another sequence number
        // Address unreachable: the error header, the request's IPv6 header, its first 8 bytes.
        std::vector<uint8_t> error{1, 3, 0, 0, 0, 0, 0, 0};
        uint8_t header[40] = {0x60, 0, 0, 0, 0, 8, 58, 64};
        header[23] = header[39] = 1; // from ::1 to ::1
        error.insert(error.end(), header, header + sizeof header);
        error.insert(error.end(), quoted.begin(), quoted.end());
        sockaddr_in6 to{};
        to.sin6_family = AF_INET6;
        to.sin6_addr = in6addr_loopback;
        QVERIFY(sendto(peer, error.data(), error.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to) > 0);
        request.join();
        ignoreEchoRequests(false);
        icmp.closeHandle(handle);
        close(peer);
        QCOMPARE(echo.replies, quotesOurs ? 1u : 0u);
        QCOMPARE(echo.reply().Status, uint32_t(quotesOurs ? IP_DEST_HOST_UNREACHABLE : IP_REQ_TIMED_OUT));
        if (quotesOurs)
            QCOMPARE(echo.from(), QStringLiteral("::1"));
    }

    // Many echoes of one handle in flight: each ends exactly once, answered
    // by its own destination or timed out after its own time, whichever family.
    void postedEchoesEndOnceEach_data() { socketKinds(); }
    void postedEchoesEndOnceEach()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        struct Posted {
            const char *address;
            uint32_t timeoutMs;
            bool answers;
        };
        const std::vector<Posted> posts{{kSilentAddress, 300, false},   {"127.0.0.1", 1000, true},
                                        {kSilentAddressV6, 200, false}, {"::1", 1000, true},
                                        {"127.0.0.2", 1000, true},      {kSilentAddress, 100, false}};
        HANDLE handle = icmp.createFile();
        const std::vector<uint8_t> data(24, 0xAA);
        std::map<uint16_t, size_t> bySequence;
        QElapsedTimer timer;
        timer.start();
        for (size_t i = 0; i < posts.size(); ++i) {
            sockaddr_storage to;
            const socklen_t size = socketAddress(posts[i].address, to);
            uint16_t sequence = 0;
            QVERIFY(icmp.postEcho(handle, reinterpret_cast<const sockaddr *>(&to), size, data.data(),
                                  uint16_t(data.size()), nullptr, posts[i].timeoutMs, &sequence));
            QVERIFY(bySequence.emplace(sequence, i).second);
        }
        // The handle is busy with them: a waiting echo would swallow their answers.
        QCOMPARE(sendEchoTo(handle, "127.0.0.1", 8, 100).error, EBUSY);

        std::vector<uint8_t> buffer(sizeof(ICMP_ECHO_REPLY_EX) + data.size());
        const auto &reply = *reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer.data());
        std::vector<int> ends(posts.size(), 0);
        uint16_t sequence = 0;
        while (icmp.nextEcho(handle, buffer.data(), uint32_t(buffer.size()), 2000, &sequence)) {
            QVERIFY(bySequence.count(sequence));
            const Posted &post = posts[bySequence[sequence]];
            ++ends[bySequence[sequence]];
            if (post.answers) {
                QCOMPARE(reply.Status, uint32_t(IP_SUCCESS));
                QCOMPARE(reply.DataSize, uint16_t(data.size()));
                sockaddr_storage expected;
                socketAddress(post.address, expected);
                QCOMPARE(reply.Address.ss_family, expected.ss_family);
            } else {
                QCOMPARE(reply.Status, uint32_t(IP_REQ_TIMED_OUT));
                QVERIFY2(timer.elapsed() >= post.timeoutMs, qPrintable(QString::number(timer.elapsed())));
            }
        }
        QCOMPARE(errno, ENOENT);
        QCOMPARE(ends, std::vector<int>(posts.size(), 1));
        QVERIFY2(timer.elapsed() < 800, qPrintable(QString::number(timer.elapsed())));
        // Nothing outstanding now: the handle takes waiting echoes again.
        QCOMPARE(sendEchoTo(handle, "127.0.0.1", 8, 1000).replies, 1u);
        icmp.closeHandle(handle);
    }

    // An answer read long after it came (the reader was busy, as with a
    // slow name lookup) keeps the round trip it had when it arrived.
    void lateReadAnswerKeepsItsRoundTrip_data() { socketKinds(); }
    void lateReadAnswerKeepsItsRoundTrip()
    {
        REQUIRE_PRIVATE_NETWORK();
        QFETCH(bool, datagram);
        allowDatagramPing(datagram);
        HANDLE handle = icmp.createFile();
        for (const char *address : {"127.0.0.1", "::1"}) {
            sockaddr_storage to;
            const socklen_t size = socketAddress(address, to);
            uint16_t sequence = 0;
            QVERIFY(icmp.postEcho(handle, reinterpret_cast<const sockaddr *>(&to), size, nullptr, 0, nullptr, 2000,
                                  &sequence));
            // The busy reader: the answer arrives within a millisecond and waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            uint8_t buffer[sizeof(ICMP_ECHO_REPLY_EX)];
            QCOMPARE(icmp.nextEcho(handle, buffer, sizeof buffer, 1000, &sequence), 1u);
            const auto &reply = *reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer);
            QCOMPARE(reply.Status, uint32_t(IP_SUCCESS));
            QVERIFY2(reply.RoundTripTimeUs < 100000, qPrintable(QString::number(reply.RoundTripTimeUs)));
        }
        icmp.closeHandle(handle);
    }

    // A short wait ends without an echo; an unrouted destination is refused at once.
    void postedEchoWaitsAndRefusals()
    {
        REQUIRE_PRIVATE_NETWORK();
        HANDLE handle = icmp.createFile();
        sockaddr_storage to;
        uint16_t sequence = 0;
        socklen_t size = socketAddress(kUnroutedAddress, to);
        QVERIFY(
            !icmp.postEcho(handle, reinterpret_cast<const sockaddr *>(&to), size, nullptr, 0, nullptr, 500, &sequence));
        QVERIFY2(errno == ENETUNREACH || errno == EHOSTUNREACH, strerror(errno));
        size = socketAddress(kSilentAddress, to);
        QVERIFY(
            icmp.postEcho(handle, reinterpret_cast<const sockaddr *>(&to), size, nullptr, 0, nullptr, 500, &sequence));
        uint8_t buffer[sizeof(ICMP_ECHO_REPLY_EX)];
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(icmp.nextEcho(handle, buffer, sizeof buffer, 50, &sequence), 0u);
        QCOMPARE(errno, ETIMEDOUT);
        QVERIFY(timer.elapsed() >= 50 && timer.elapsed() < 400);
        QCOMPARE(icmp.nextEcho(handle, buffer, sizeof buffer, 1000, &sequence), 1u);
        QCOMPARE(reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer)->Status, uint32_t(IP_REQ_TIMED_OUT));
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

// The ICMP echo library on loopback and a silent route, over both socket kinds.

#include "icmpbinding.h"
#include "privatenet.h"

#include <QApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

    // An ordinary user gets a datagram socket exactly when ping_group_range allows.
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
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(10);
            HANDLE handle = icmp.createFile();
            if (handle == INVALID_HANDLE_VALUE)
                _exit(20);
            _exit(sendEcho(handle, "127.0.0.1", 32, 1000).replies == 1 ? 0 : 30);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), allowed ? 0 : 20);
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

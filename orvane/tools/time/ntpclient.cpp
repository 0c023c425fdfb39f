#include "ntpclient.h"

#include "tcpclient.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace {

constexpr int kPacketSize = 48;
constexpr int64_t kSecondsFrom1900To1970 = 2208988800LL;
constexpr int64_t kNsPerSecond = 1000000000LL;
constexpr int kModeClient = 3;
constexpr int kModeServer = 4;

uint32_t read32(const QByteArray &bytes, int at)
{
    return qFromBigEndian<uint32_t>(bytes.constData() + at);
}

uint64_t read64(const QByteArray &bytes, int at)
{
    return qFromBigEndian<uint64_t>(bytes.constData() + at);
}

} // namespace

UnixNs ntpToUnix(uint64_t timestamp, UnixNs near)
{
    const int64_t nearSeconds = near / kNsPerSecond + kSecondsFrom1900To1970;
    // The signed distance in the 32-bit seconds picks the era.
    const auto distance = int32_t(uint32_t(timestamp >> 32) - uint32_t(uint64_t(nearSeconds)));
    const int64_t seconds = nearSeconds + distance - kSecondsFrom1900To1970;
    const int64_t fraction = int64_t(((timestamp & 0xffffffffu) * uint64_t(kNsPerSecond)) >> 32);
    return seconds * kNsPerSecond + fraction;
}

uint64_t unixToNtp(UnixNs time)
{
    const int64_t seconds = time / kNsPerSecond + kSecondsFrom1900To1970;
    const int64_t nanoseconds = time % kNsPerSecond;
    return uint64_t(uint32_t(seconds)) << 32 | ((uint64_t(nanoseconds) << 32) / uint64_t(kNsPerSecond));
}

QString NtpSample::referenceText() const
{
    if (stratum <= 1) {
        QString code;
        for (int shift = 24; shift >= 0; shift -= 8) {
            const char c = char((referenceId >> shift) & 0xff);
            if (c >= 0x20 && c < 0x7f)
                code += QLatin1Char(c);
        }
        return code.trimmed();
    }
    return QStringLiteral("%1.%2.%3.%4")
        .arg(referenceId >> 24)
        .arg((referenceId >> 16) & 0xff)
        .arg((referenceId >> 8) & 0xff)
        .arg(referenceId & 0xff);
}

QString kissCodeMeaning(const QString &code)
{
    if (code == QLatin1String("RATE"))
        return QStringLiteral("rate exceeded: ask less often");
    if (code == QLatin1String("DENY") || code == QLatin1String("RSTR"))
        return QStringLiteral("access denied: do not ask this server again");
    return QStringLiteral("the server asks not to be used now");
}

QByteArray ntpRequest(uint64_t transmitTimestamp)
{
    QByteArray request(kPacketSize, '\0');
    request[0] = char(0 << 6 | 4 << 3 | kModeClient); // no leap warning, version 4, client
    qToBigEndian<uint64_t>(transmitTimestamp, request.data() + 40);
    return request;
}

std::optional<NtpSample> parseNtpAnswer(const QByteArray &answer, uint64_t transmitTimestamp, UnixNs t1, UnixNs t4)
{
    if (answer.size() < kPacketSize)
        return std::nullopt;
    const auto first = uint8_t(answer[0]);
    // Only an answer to this very request counts: its origin is our transmit time.
    if ((first & 7) != kModeServer || read64(answer, 24) != transmitTimestamp)
        return std::nullopt;
    NtpSample sample;
    sample.leap = first >> 6;
    sample.version = (first >> 3) & 7;
    sample.stratum = uint8_t(answer[1]);
    sample.poll = int8_t(answer[2]);
    sample.precision = int8_t(answer[3]);
    sample.referenceId = read32(answer, 12);
    sample.t1 = t1;
    sample.t4 = t4;
    // The server's times, read in the era of the local clock.
    sample.t2 = ntpToUnix(read64(answer, 32), t1);
    sample.t3 = ntpToUnix(read64(answer, 40), t1);
    sample.zeroTimestamp = read64(answer, 32) == 0 || read64(answer, 40) == 0;
    return sample;
}

std::optional<NtpSample> NtpOutcome::best() const
{
    const auto kiss = std::find_if(samples.begin(), samples.end(), [](const NtpSample &s) { return s.kissOfDeath(); });
    if (kiss != samples.end())
        return *kiss;
    std::optional<NtpSample> lowest;
    for (const NtpSample &sample : samples)
        if (!sample.bogus() && (!lowest || sample.delayNs() < lowest->delayNs()))
            lowest = sample;
    return lowest;
}

NtpOutcome::Trouble NtpOutcome::trouble() const
{
    const auto chosen = best();
    if (socketFailed)
        return Trouble::NoSocket;
    if (!chosen && !samples.empty())
        return Trouble::Bogus;
    if (!chosen)
        return refused ? Trouble::Refused : Trouble::Silent;
    if (chosen->kissOfDeath())
        return Trouble::KissOfDeath;
    return chosen->unsynchronized() ? Trouble::Unsynchronized : Trouble::None;
}

UnixNs systemTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

NtpOutcome askNtpServer(const IpAddress &server, int timeoutMs)
{
    const auto port = uint16_t(servicePort("ntp", 123, "udp"));
    NtpOutcome outcome;
    const int fd = socket(server.isV4() ? AF_INET : AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_storage peer{};
    const socklen_t peerSize = server.toSockaddr(peer, port);
    // Connected: the kernel drops datagrams from anyone but the server.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&peer), peerSize) != 0) {
        if (fd >= 0)
            close(fd);
        outcome.socketFailed = true;
        return outcome;
    }
    using Steady = std::chrono::steady_clock;
    for (int i = 0; i < kNtpSamples; ++i) {
        ++outcome.asked;
        const UnixNs t1 = systemTimeNs();
        const uint64_t transmit = unixToNtp(t1);
        const QByteArray request = ntpRequest(transmit);
        if (send(fd, request.constData(), size_t(request.size()), 0) != request.size())
            continue;
        const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
            pollfd wait{fd, POLLIN, 0};
            if (left <= 0 || poll(&wait, 1, int(left)) <= 0)
                break;
            QByteArray answer(512, '\0');
            const ssize_t got = recv(fd, answer.data(), size_t(answer.size()), 0);
            const UnixNs t4 = systemTimeNs();
            if (got < 0) {
                outcome.refused = errno == ECONNREFUSED;
                break;
            }
            answer.truncate(int(got));
            if (const auto sample = parseNtpAnswer(answer, transmit, t1, t4)) {
                outcome.samples.push_back(*sample);
                break;
            }
        }
        if (!outcome.samples.empty() && outcome.samples.back().kissOfDeath())
            break;
    }
    close(fd);
    return outcome;
}

#include "tracewatch.h"

#include "postedechoes.h"
#include "resolver.h"
#include "targetlookup.h"
#include "tracetool.h"
#include "udpprobes.h"

#include <QDateTime>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kShowEvery = std::chrono::milliseconds(100);

struct Pending {
    int hop;
    int round;
    qint64 sentMs;
};

// Names of the addresses seen, each looked up once beside the probes: a
// slow or silent name server never holds a probe or its reading back. A
// name comes with the probes that follow its answer.
class NameCache {
public:
    NameCache() : shared_(std::make_shared<Shared>()) {}

    QString nameOf(const IpAddress &address)
    {
        const QString key = address.toString();
        std::lock_guard<std::mutex> lock(shared_->mutex);
        const auto found = shared_->names.find(key);
        if (found != shared_->names.end())
            return found->second;
        shared_->names[key] = QString(); // asked: once is enough
        // Detached with what it writes to, so a watch's end never waits for a lookup.
        std::thread([shared = shared_, address, key] {
            const HostEntry entry = lookUpAddress(address);
            std::lock_guard<std::mutex> done(shared->mutex);
            shared->names[key] = entry.found ? entry.officialName : QString();
        }).detach();
        return {};
    }

private:
    struct Shared {
        std::mutex mutex;
        std::map<QString, QString> names;
    };
    std::shared_ptr<Shared> shared_;
};

} // namespace

QString sourceAddressFor(const IpAddress &destination)
{
    sockaddr_storage to{};
    const socklen_t size = destination.toSockaddr(to);
    const int fd = socket(to.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // Any port (at the same place for both families): a datagram socket only
    // connects, nothing is sent.
    reinterpret_cast<sockaddr_in *>(&to)->sin_port = htons(9);
    sockaddr_storage from{};
    socklen_t fromSize = sizeof from;
    QString text;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&to), size) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&from), &fromSize) == 0)
        if (const auto address = IpAddress::fromSockaddr(reinterpret_cast<sockaddr *>(&from), fromSize))
            text = address->toString();
    close(fd);
    return text;
}

namespace {

// The watch with probes that are posted and then taken as they end: echoes
// or UDP datagrams.
template <typename Probes>
void watchWith(ToolContext &ctx, LineId top, const IpAddress &destination, int lastHop, Probes &echoes,
               const QString &probeKind)
{
    const PingTraceOptions &options = ctx.options.pingTrace;
    const int intervalMs = options.watchIntervalMs;
    ctx.view.watchStarted({ctx.state.target, destination, QDateTime::currentDateTime(), sourceAddressFor(destination),
                           probeKind, echoRequestSize(options), intervalMs},
                          lastHop);
    NameCache names;
    HopWatch tally; // for the closing line
    tally.start({}, lastHop);
    std::map<uint16_t, Pending> pending;
    std::map<int, int> outstanding; // probes not back, by round
    std::vector<HopProbe> ended;
    int roundsSent = 0, roundsEnded = 0, roundsShown = 0;
    const int rounds = requestOf<TraceRequest>(ctx.state).watchRounds;
    auto nextRound = Clock::now();
    auto lastShown = Clock::now();
    const auto roundDone = [&](int round) {
        if (--outstanding[round] == 0) {
            outstanding.erase(round);
            ++roundsEnded;
        }
    };
    const auto show = [&] {
        lastShown = Clock::now();
        if (ended.empty() && roundsEnded == roundsShown)
            return; // nothing new is no trip to the window
        tally.add(ended);
        ctx.view.watchProbes(ended, roundsEnded - roundsShown);
        ended.clear();
        roundsShown = roundsEnded;
    };
    const auto moreRounds = [&] { return ctx.state.keepGoing && (rounds <= 0 || roundsSent < rounds); };
    // After Stop no round starts, but those under way end (answered or timed
    // out), so every hop has been sent the same rounds.
    while (moreRounds() || !pending.empty()) {
        if (moreRounds() && Clock::now() >= nextRound) {
            // The interval is read for every round, so a change applies at once.
            nextRound = std::max(nextRound + std::chrono::milliseconds(options.watchIntervalMs.load()), Clock::now());
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            for (int hop = 1; hop <= lastHop; ++hop) {
                const auto sequence = echoes.post(destination, echoTimeoutMs(options), hop);
                ++outstanding[roundsSent];
                if (sequence)
                    pending[*sequence] = {hop, roundsSent, now};
                else { // not sent: lost all the same
                    ended.push_back({hop, std::nullopt, QString(), std::nullopt, now});
                    roundDone(roundsSent);
                }
            }
            ++roundsSent;
        }
        const auto wake = std::min(moreRounds() ? nextRound : Clock::now() + kShowEvery, lastShown + kShowEvery);
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
        for (auto end = echoes.next(uint32_t(std::max<qint64>(waitMs, 0))); end; end = echoes.next(0)) {
            const auto found = pending.find(end->sequence);
            if (found == pending.end())
                continue;
            const Pending probe = found->second;
            pending.erase(found);
            HopProbe result{probe.hop, std::nullopt, QString(), std::nullopt, probe.sentMs};
            if (end->answered) {
                result.from = end->reply.from;
                result.name = names.nameOf(end->reply.from);
                result.roundTripUs = end->reply.roundTripUs;
            }
            ended.push_back(result);
            roundDone(probe.round);
        }
        if (Clock::now() - lastShown >= kShowEvery)
            show();
        if (echoes.outstanding() == 0 && moreRounds())
            std::this_thread::sleep_until(std::min(nextRound, lastShown + kShowEvery));
    }
    show();
    InsertLine(ctx, top, ImageDetail,
               QStringLiteral("Watched %1 rounds: %2").arg(roundsEnded).arg(tally.lossSummary()));
}

} // namespace

void watchRoute(ToolContext &ctx, LineId top, const IpAddress &destination, int lastHop)
{
    const PingTraceOptions &options = ctx.options.pingTrace;
    if (lastHop <= 0)
        return;
    if (options.watchProbes == WatchUdp) {
        UdpProbes probes(destination.isV6() ? AF_INET6 : AF_INET, echoRequestSize(options));
        if (probes.opened())
            watchWith(ctx, top, destination, lastHop, probes, QStringLiteral("UDP"));
        return;
    }
    PostedEchoes echoes(ctx.icmp, echoRequestSize(options));
    if (echoes.opened())
        watchWith(ctx, top, destination, lastHop, echoes, QStringLiteral("ICMP echo"));
}

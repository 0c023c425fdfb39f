#include "tracetool.h"

#include "icmpapi.h"
#include "resolver.h"
#include "targetlookup.h"
#include "tracewatch.h"
#include "workerthreads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kAttemptsPerHop = 3;
// A hop's next attempt leaves a few milliseconds after the pass before, so
// no router is asked twice at once.
constexpr auto kPaceBetweenPasses = std::chrono::milliseconds(3);

// A hop's final result: what answered its probes, and the answer's name.
struct HopResult {
    EchoCheck check;
    HostEntry name;
};

// A final check with the name of whoever answered it.
HopResult named(const EchoCheck &check)
{
    HopResult result;
    result.check = check;
    if (check.outcome == EchoOutcome::Alive || check.outcome == EchoOutcome::AnsweredByOther)
        result.name = lookUpAddress(check.reply.from);
    return result;
}

// What a router's report other than "time exceeded" says.
QString reportText(uint32_t status)
{
    switch (status) {
    case IP_DEST_NET_UNREACHABLE: return QStringLiteral("Destination net unreachable");
    case IP_DEST_HOST_UNREACHABLE: return QStringLiteral("Destination host unreachable");
    case IP_DEST_PROT_UNREACHABLE: return QStringLiteral("Destination protocol unreachable or prohibited");
    case IP_DEST_PORT_UNREACHABLE: return QStringLiteral("Destination port unreachable");
    case IP_PACKET_TOO_BIG: return QStringLiteral("Packet too big");
    case IP_PARAM_PROBLEM: return QStringLiteral("Parameter problem");
    case IP_SOURCE_QUENCH: return QStringLiteral("Source quench");
    default: return QStringLiteral("Error status %1").arg(status);
    }
}

// The hop's lines. True when the trace goes on past this hop: only a router
// that passed the probe on and saw it expire lets it; an unreachable report
// ends the trace at the hop that gave it.
bool insertHopLines(ToolContext &ctx, LineId top, int hop, const HopResult &result)
{
    const EchoCheck &check = result.check;
    if (check.outcome == EchoOutcome::SendFailed) {
        insertSendFailure(ctx, top, check); // the next hop would fail the same way
        return false;
    }
    if (check.outcome == EchoOutcome::NoAnswer) {
        const LineId line =
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"), timeoutRecord({}, hop));
        InsertLine(ctx, line, ImageDetail, QStringLiteral("Hop: #%1").arg(hop));
        return true;
    }
    const QString address = check.reply.from.toString();
    LineRecord record = replyRecord(check.reply);
    record.kind = LineKind::Hop;
    record.hop = hop;
    record.name = result.name.found ? result.name.officialName : QString();
    const LineId line =
        InsertLine(ctx, top, ImageComputer,
                   result.name.found ? QStringLiteral("%1 [%2]").arg(record.name, address) : address, record);
    InsertLine(ctx, line, ImageDetail, QStringLiteral("Hop: #%1").arg(hop));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("RTT: %1 ms").arg(roundTripText(check.reply.roundTripUs)));
    const bool expired = check.outcome == EchoOutcome::AnsweredByOther && check.reply.status == IP_TTL_EXPIRED_TRANSIT;
    if (check.outcome == EchoOutcome::AnsweredByOther && !expired)
        InsertLine(ctx, line, ImageFailure, reportText(check.reply.status));
    return expired;
}

// The hop's lines, in one trip to the window. False when the trace ends with this hop.
bool showHop(ToolContext &ctx, LineId top, int hop, const HopResult &result)
{
    bool goOn = true;
    ctx.view.together([&] { goOn = insertHopLines(ctx, top, hop, result); });
    return goOn;
}

// The hop's outcome once it is final: the first answered attempt, or none.
bool finalCheck(const std::map<int, EchoCheck> &attempts, EchoCheck &check)
{
    for (int attempt = 0; attempt < kAttemptsPerHop; ++attempt) {
        const auto found = attempts.find(attempt);
        if (found == attempts.end())
            return false;
        check = found->second;
        if (check.outcome != EchoOutcome::NoAnswer)
            return true;
    }
    return true;
}

// Up to "Probes at once" probes under way, each on a thread and an ICMP
// handle of its own (so every reply is matched to its own probe): a first
// attempt to every hop goes out at once (each hop's router sees one), then
// a pass of second attempts to the hops still silent, and a third; an
// attempt whose hop has answered already is not sent, nor one past the hop
// the destination answered at. A hop is final once its first answered
// attempt, and every attempt before it, is back. With one at a time this is
// the classic trace: each hop tried until it answers, then the next. Hops,
// timeout and width are read for every probe.
class TraceProbes {
public:
    TraceProbes(ToolContext &ctx, const IpAddress &destination, EchoSession &echo)
        : ctx_(ctx), options_(ctx.options.pingTrace), destination_(destination), echo_(echo)
    {
    }

    // Sends what there is room for, the hops before shown already.
    void send(int shown)
    {
        if (options_.traceParallel <= 1) {
            sendOneAtATime(shown);
            return;
        }
        while (ctx_.state.keepGoing && pass_ < kAttemptsPerHop && room()) {
            if (nextHop_ > options_.numberOfHops || beyondTarget(nextHop_)) {
                nextHop_ = shown;
                if (++pass_ < kAttemptsPerHop && !anySilent(shown))
                    pass_ = kAttemptsPerHop; // every hop up to the destination answered: nothing more to send
                if (pass_ < kAttemptsPerHop)
                    std::this_thread::sleep_for(kPaceBetweenPasses);
                continue;
            }
            const int hop = nextHop_++;
            if (pass_ > 0 && answered(hop, shown))
                continue;
            sendProbe(hop, pass_);
        }
    }

    // Each hop's attempts until one answers, then the next hop.
    void sendOneAtATime(int shown)
    {
        if (!ctx_.state.keepGoing || nextHop_ > options_.numberOfHops || beyondTarget(nextHop_))
            return;
        if (pass_ > 0 && answered(nextHop_, shown)) {
            pass_ = 0;
            ++nextHop_;
            return;
        }
        const int hop = nextHop_;
        const int attempt = pass_;
        if (++pass_ == kAttemptsPerHop) {
            pass_ = 0;
            ++nextHop_;
        }
        sendProbe(hop, attempt);
    }

    enum class Wait { Final, Pending, Over };
    // Woken by an answer (the hop may be final, or a place free for the next
    // probe), or now and then to see whether Stop came.
    Wait waitFor(int hop, EchoCheck &check)
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        const bool more = options_.traceParallel <= 1 ? nextHop_ <= options_.numberOfHops : pass_ < kAttemptsPerHop;
        bool final = false;
        shared_->changed.wait_for(lock, std::chrono::milliseconds(50), [&] {
            final = finalCheck(shared_->done[hop], check);
            return final || (more && shared_->outstanding < options_.traceParallel);
        });
        // Hops lowered below this one meanwhile: its missing attempts are
        // never sent, so the trace ends here, as one probe at a time would.
        if (!ctx_.state.keepGoing || (!final && hop > options_.numberOfHops))
            return Wait::Over;
        if (!final)
            return Wait::Pending;
        shared_->done.erase(hop);
        return Wait::Final;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<int, std::map<int, EchoCheck>> done;    // by hop, then attempt
        int outstanding = 0;                             // probes sent and not back
        int reachedAt = std::numeric_limits<int>::max(); // the lowest hop the target itself answered at
    };

    bool room() const
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        return shared_->outstanding < options_.traceParallel;
    }

    // Once the target has answered, hops past it are never probed: the trace
    // ends there, and a wide trace need not pace out probes up to the hop limit.
    bool beyondTarget(int hop) const
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        return hop > shared_->reachedAt;
    }

    // Whether a hop from shown on, up to the limit or the destination, is
    // still without an answer.
    bool anySilent(int shown) const
    {
        for (int hop = shown; hop <= options_.numberOfHops && !beyondTarget(hop); ++hop)
            if (!answered(hop, shown))
                return true;
        return false;
    }

    bool answered(int hop, int shown) const
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        const auto attempts = shared_->done.find(hop);
        return hop < shown
            || (attempts != shared_->done.end()
                && std::any_of(attempts->second.begin(), attempts->second.end(),
                               [](const auto &done) { return done.second.outcome != EchoOutcome::NoAnswer; }));
    }

    void sendProbe(int hop, int attempt)
    {
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            ++shared_->outstanding;
        }
        const uint32_t timeoutMs = echoTimeoutMs(options_);
        const auto record = [shared = shared_, hop, attempt](const EchoCheck &check) {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->done[hop].emplace(attempt, check);
            if (check.outcome == EchoOutcome::Alive)
                shared->reachedAt = std::min(shared->reachedAt, hop);
            --shared->outstanding;
            shared->changed.notify_one();
        };
        // One at a time, nothing else is under way: the probe goes from
        // here, on the run's own handle, and Stop cuts its wait short;
        // its hop is judged before the next probe goes.
        if (options_.traceParallel <= 1) {
            record(checkEcho(echo_, destination_, timeoutMs, 1, hop, &ctx_.state.keepGoing));
            return;
        }
        const auto probe = [record, icmp = ctx_.icmp, size = echoRequestSize(options_), timeoutMs,
                            destination = destination_, hop] {
            EchoSession echo(icmp, size);
            EchoCheck check;
            if (echo.opened() && echo.allocated())
                check = checkEcho(echo, destination, timeoutMs, 1, hop);
            record(check);
        };
        if (!startWorkerThread(probe))
            probe(); // out of threads: this probe is sent here
    }

    ToolContext &ctx_;
    const PingTraceOptions &options_;
    const IpAddress destination_;
    EchoSession &echo_;
    const std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    int nextHop_ = 1;
    int pass_ = 0; // the attempt being sent: one at a time, the hop's; else the pass's
};

// The hops' lines, in hop order as each becomes final. Probes beyond the
// destination's hop are dropped unseen, and so are those under way when Stop
// comes. The last hop shown, 0 when none.
int traceHopsUpTo(ToolContext &ctx, LineId top, const IpAddress &destination, EchoSession &echo)
{
    TraceProbes probes(ctx, destination, echo);
    for (int hop = 1;;) {
        probes.send(hop);
        EchoCheck check;
        switch (probes.waitFor(hop, check)) {
        case TraceProbes::Wait::Over: return hop - 1;
        case TraceProbes::Wait::Pending: continue;
        case TraceProbes::Wait::Final: break;
        }
        if (!showHop(ctx, top, hop, named(check)) || hop >= ctx.options.pingTrace.numberOfHops)
            return hop;
        ++hop;
    }
}

void traceHops(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.options.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Trace service")))
        return;
    offerStop(ctx);
    ctx.view.setLineImage(top, ImageLinkedComputers);
    const int lastHop = traceHopsUpTo(ctx, top, destination, echo);
    if (requestOf<TraceRequest>(ctx.state).watch && ctx.state.keepGoing)
        watchRoute(ctx, top, destination, lastHop);
    SetLineText(ctx, top, QStringLiteral("Trace route to %1").arg(ctx.state.target));
}

} // namespace

void runTraceTool(ToolContext &ctx)
{
    runForTarget(ctx, "Tracing route to %1...",
                 [&](LineId top, const IpAddress &destination) { traceHops(ctx, top, destination); });
}

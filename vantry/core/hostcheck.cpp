#include "hostcheck.h"

#include "echocheck.h"
#include "postedechoes.h"
#include "resolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace {

constexpr int kEchoDataSize = 32;
constexpr auto kEchoSpacing = std::chrono::milliseconds(200);

// Several echoes, spaced, on one handle; each ends with its answer or its
// timeout. Answers are read while the next echo waits its turn, so no round
// trip counts time spent unread.
HostCheckOutcome measureHost(const IcmpFunctions &icmp, const CheckRequest &request, const IpAddress &address)
{
    using Clock = std::chrono::steady_clock;
    PostedEchoes echoes(icmp, kEchoDataSize);
    if (!echoes.opened())
        return {NoAnswer, QStringLiteral("Unable to open Ping service"), std::nullopt, std::nullopt};
    const int count = std::clamp(request.rule.echoesPerCheck, 1, CheckRule::kMaxEchoes);
    std::vector<std::optional<uint32_t>> roundTrips(static_cast<size_t>(count));
    std::map<uint16_t, size_t> sent;
    const auto takeUntil = [&](Clock::time_point until) {
        while (echoes.outstanding() > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            const auto ended = echoes.next(uint32_t(std::max<long long>(left, 0)));
            if (!ended)
                return;
            const auto found = sent.find(ended->sequence);
            // An answer from the host itself counts; a router's report is a loss.
            if (found != sent.end() && ended->answered && ended->reply.status == IP_SUCCESS
                && ended->reply.from == address)
                roundTrips[found->second] = ended->reply.roundTripUs;
        }
    };
    for (int echo = 0; echo < count; ++echo) {
        const auto posted = Clock::now();
        if (const auto sequence = echoes.post(address, request.timeout * 1000))
            sent[*sequence] = size_t(echo);
        if (echo + 1 < count) {
            takeUntil(posted + kEchoSpacing);
            std::this_thread::sleep_until(posted + kEchoSpacing); // none outstanding: wait the rest
        }
    }
    takeUntil(Clock::now() + std::chrono::seconds(request.timeout + 1));
    const CheckMeasure measure = measureEchoes(roundTrips, request.rule);
    HostCheckOutcome outcome{measure.status, {}, measure.medianUs, measure};
    outcome.sent = int(sent.size());
    for (const auto &roundTrip : roundTrips)
        if (roundTrip)
            outcome.answeredUs.push_back(*roundTrip);
    outcome.address = address;
    return outcome;
}

} // namespace

HostCheckOutcome checkHost(const IcmpFunctions &icmp, const CheckRequest &request)
{
    // Either family, in the system's order: a host reached over IPv6 alone is checked over ICMPv6.
    const HostEntry entry = lookUpTarget(request.name, AddressFamily::Any);
    if (!entry.found)
        return {UnknownHost, {}, std::nullopt, std::nullopt};
    const IpAddress address = entry.addresses.first();
    if (request.rule.echoesPerCheck > 0)
        return measureHost(icmp, request, address);
    EchoSession session(icmp, kEchoDataSize);
    if (!session.opened())
        return {NoAnswer, QStringLiteral("Unable to open Ping service"), std::nullopt, std::nullopt};
    if (!session.allocated())
        return {NoAnswer, QStringLiteral("Unable to allocate memory"), std::nullopt, std::nullopt};
    // A router's error report or a failed send is just an attempt without an answer.
    HostCheckOutcome outcome{NoAnswer, {}, std::nullopt, std::nullopt};
    outcome.address = address;
    for (uint32_t attempt = 0; attempt <= request.retries; ++attempt) {
        ++outcome.sent;
        const EchoCheck check = checkEcho(session, address, request.timeout * 1000);
        if (check.outcome == EchoOutcome::Alive) {
            outcome.status = Alive;
            outcome.roundTripUs = check.reply.roundTripUs;
            outcome.answeredUs.push_back(check.reply.roundTripUs);
            break;
        }
    }
    return outcome;
}

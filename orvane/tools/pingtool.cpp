#include "pingtool.h"

#include "resolver.h"
#include "targetlookup.h"

#include <algorithm>
#include <cmath>

namespace {

void insertReply(ToolContext &ctx, LineId top, const EchoCheck &check)
{
    const bool alive = check.outcome == EchoOutcome::Alive;
    const EchoReply &reply = check.reply;
    const QString from = reply.from.toString();
    const LineId line = InsertLine(ctx, top, alive ? ImageSuccess : ImageFailure,
                                   alive ? QStringLiteral("Reply from %1: Host is alive").arg(from)
                                         : QStringLiteral("Reply from %1: Destination host unreachable").arg(from),
                                   replyRecord(reply));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("Packet size: %1 bytes").arg(reply.dataSize));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("RTT: %1 ms").arg(reply.roundTripMs()));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("TTL: %1").arg(reply.ttl));
}

void sendEchoes(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.options.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Ping service")))
        return;
    ctx.view.setButtonEnabled(true);
    ctx.view.offerStop();
    // Count and timeout are read for every echo, so an applied change counts at once.
    int sent = 0;
    std::vector<uint32_t> roundTrips;
    for (int echoNumber = 1; echoNumber <= ctx.options.pingTrace.packetsToSend && ctx.state.keepGoing; ++echoNumber) {
        const EchoCheck check = checkEcho(echo, destination, echoTimeoutMs(ctx.options.pingTrace));
        ++sent;
        if (check.outcome == EchoOutcome::Alive)
            roundTrips.push_back(check.reply.roundTripUs);
        if (check.outcome == EchoOutcome::NoAnswer)
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"), timeoutRecord(destination));
        else if (check.outcome == EchoOutcome::SendFailed)
            insertSendFailure(ctx, top, check);
        else
            ctx.view.together([&] { insertReply(ctx, top, check); }); // its four lines in one trip
    }
    if (sent > 0)
        InsertLine(ctx, top, ImageDetail, pingSummary(sent, roundTrips));
    SetLineText(ctx, top, ctx.state.target);
}

} // namespace

QString pingSummary(int sent, const std::vector<uint32_t> &roundTripsUs)
{
    const int received = static_cast<int>(roundTripsUs.size());
    const int lost = sent - received;
    QString times[4] = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    if (received > 0) {
        double sum = 0, squares = 0;
        for (const uint32_t us : roundTripsUs) {
            sum += us;
            squares += double(us) * us;
        }
        const double mean = sum / received;
        const double deviation = std::sqrt(std::max(0.0, squares / received - mean * mean));
        const auto [least, most] = std::minmax_element(roundTripsUs.begin(), roundTripsUs.end());
        const double values[4] = {double(*least), mean, double(*most), deviation};
        for (int i = 0; i < 4; ++i)
            times[i] = QString::number(values[i] / 1000.0, 'f', 1);
    }
    return QStringLiteral("Sent %1, received %2, lost %3 (%4%); RTT min/avg/max/mdev %5/%6/%7/%8 ms")
        .arg(sent)
        .arg(received)
        .arg(lost)
        .arg(sent > 0 ? lost * 100 / sent : 0)
        .arg(times[0], times[1], times[2], times[3]);
}

void runPingTool(ToolContext &ctx)
{
    runForTarget(ctx, "Pinging %1...",
                 [&](LineId top, const IpAddress &destination) { sendEchoes(ctx, top, destination); });
}

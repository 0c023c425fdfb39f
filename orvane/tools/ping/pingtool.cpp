#include "pingtool.h"

#include "resolver.h"
#include "targetlookup.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How soon a paced run hears Stop.
constexpr auto kStopCheck = std::chrono::milliseconds(20);

void insertReply(ToolContext &ctx, LineId top, const EchoCheck &check)
{
    const bool alive = check.outcome == EchoOutcome::Alive;
    const EchoReply &reply = check.reply;
    const QString from = reply.from.toString();
    // The round trip where people look: on the reply's own line, as the Scanner's status has it.
    const LineId line = InsertLine(ctx, top, alive ? ImageSuccess : ImageFailure,
                                   alive ? QStringLiteral("Reply from %1: Host is alive (%2 ms)")
                                               .arg(from, millisecondsText(reply.roundTripUs / 1000.0))
                                         : QStringLiteral("Reply from %1: Destination host unreachable").arg(from),
                                   replyRecord(reply));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("Packet size: %1 bytes").arg(reply.dataSize));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("RTT: %1 ms").arg(roundTripText(reply.roundTripUs)));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("TTL: %1").arg(reply.ttl));
}

// Waits until the next echo's turn, or until Stop.
void waitForTurn(ToolContext &ctx, std::chrono::steady_clock::time_point turn)
{
    for (auto now = ctx.clock(); now < turn && ctx.state.keepGoing; now = ctx.clock())
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(turn - now, kStopCheck));
}

void sendEchoes(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.options.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Ping service")))
        return;
    offerStop(ctx);
    // Count and timeout are read for every echo, so an applied change counts at once.
    RunStatistics echoes;
    RecentLoss recent;
    const auto started = ctx.clock();
    const auto interval = std::chrono::milliseconds(requestOf<PingRequest>(ctx.state).intervalMs);
    for (int echoNumber = 1; echoNumber <= ctx.options.pingTrace.packetsToSend && ctx.state.keepGoing; ++echoNumber) {
        if (echoNumber > 1)
            waitForTurn(ctx, started + (echoNumber - 1) * interval);
        if (!ctx.state.keepGoing)
            break;
        const EchoCheck check = checkEcho(echo, destination, echoTimeoutMs(ctx.options.pingTrace));
        const bool answered = check.outcome == EchoOutcome::Alive;
        if (answered)
            echoes.addAnswer(check.reply.roundTripUs);
        else
            echoes.addLoss();
        recent.add(std::chrono::duration_cast<std::chrono::seconds>(ctx.clock() - started).count(), answered);
        if (check.outcome == EchoOutcome::NoAnswer)
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"), timeoutRecord(destination));
        else if (check.outcome == EchoOutcome::SendFailed)
            insertSendFailure(ctx, top, check);
        else
            insertReply(ctx, top, check); // four inserts, none waited for
    }
    if (echoes.sent() > 0)
        InsertLine(ctx, top, ImageDetail, pingSummary(echoes, recent));
    SetLineText(ctx, top, ctx.state.target);
}

} // namespace

QString pingSummary(const RunStatistics &echoes, const RecentLoss &recent)
{
    QStringList windows;
    for (const int minutes : {1, 10, 60})
        if (const auto percent = recent.lossPercent(minutes))
            windows << QStringLiteral("%1 min %2%").arg(minutes).arg(*percent, 0, 'f', 1);
    QString times[4] = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    if (echoes.received() > 0) {
        const double values[4] = {echoes.minMs(), echoes.avgMs(), echoes.maxMs(), echoes.stdevMs()};
        for (int i = 0; i < 4; ++i)
            times[i] = millisecondsText(values[i]);
    }
    return QStringLiteral("Sent %1, received %2, lost %3 (%4%); RTT min/avg/max/mdev %5/%6/%7/%8 ms")
               .arg(echoes.sent())
               .arg(echoes.received())
               .arg(echoes.lost())
               .arg(echoes.lossPercent())
               .arg(times[0], times[1], times[2], times[3])
        + (windows.isEmpty() ? QString()
                             : QStringLiteral("; loss over the last ") + windows.join(QStringLiteral(", ")));
}

void runPingTool(ToolContext &ctx)
{
    runForTarget(ctx, "Pinging %1...",
                 [&](LineId top, const IpAddress &destination) { sendEchoes(ctx, top, destination); });
}

#include "pingtool.h"

#include "resolver.h"
#include "targetlookup.h"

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
    RunStatistics echoes;
    for (int echoNumber = 1; echoNumber <= ctx.options.pingTrace.packetsToSend && ctx.state.keepGoing; ++echoNumber) {
        const EchoCheck check = checkEcho(echo, destination, echoTimeoutMs(ctx.options.pingTrace));
        if (check.outcome == EchoOutcome::Alive)
            echoes.addAnswer(check.reply.roundTripUs);
        else
            echoes.addLoss();
        if (check.outcome == EchoOutcome::NoAnswer)
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"), timeoutRecord(destination));
        else if (check.outcome == EchoOutcome::SendFailed)
            insertSendFailure(ctx, top, check);
        else
            ctx.view.together([&] { insertReply(ctx, top, check); }); // its four lines in one trip
    }
    if (echoes.sent() > 0)
        InsertLine(ctx, top, ImageDetail, pingSummary(echoes));
    SetLineText(ctx, top, ctx.state.target);
}

} // namespace

QString pingSummary(const RunStatistics &echoes)
{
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
        .arg(times[0], times[1], times[2], times[3]);
}

void runPingTool(ToolContext &ctx)
{
    runForTarget(ctx, "Pinging %1...",
                 [&](LineId top, const IpAddress &destination) { sendEchoes(ctx, top, destination); });
}

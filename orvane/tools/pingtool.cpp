#include "pingtool.h"

#include "resolver.h"
#include "targetlookup.h"

namespace {

void insertReply(ToolContext &ctx, LineId top, IPAddr destination, const ICMP_ECHO_REPLY &reply)
{
    const bool alive = reply.Address == destination;
    const QString from = formatAddress(reply.Address);
    const LineId line = InsertLine(ctx, top, alive ? ImageSuccess : ImageFailure,
                                   alive ? QStringLiteral("Reply from %1: Host is alive").arg(from)
                                         : QStringLiteral("Reply from %1: Destination host unreachable").arg(from));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("Packet size: %1 bytes").arg(reply.DataSize));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("RTT: %1 ms").arg(reply.RoundTripTime));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("TTL: %1").arg(reply.Options.Ttl));
}

void sendEchoes(ToolContext &ctx, LineId top, IPAddr destination)
{
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Ping service")))
        return;
    ctx.view.setButtonEnabled(true);
    ctx.view.setButtonCaption(QStringLiteral("Stop"));
    // Count and timeout are read for every echo, so an applied change counts at once.
    for (int echoNumber = 1; echoNumber <= ctx.pingTrace.packetsToSend && ctx.state.keepGoing; ++echoNumber) {
        if (echo.send(destination, static_cast<uint32_t>(ctx.pingTrace.pingTimeout) * 1000))
            insertReply(ctx, top, destination, echo.reply());
        else
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"));
    }
    SetLineText(ctx, top, ctx.state.target);
}

} // namespace

void runPingTool(ToolContext &ctx)
{
    runForTarget(ctx, "Pinging %1...", [&](LineId top, IPAddr destination) { sendEchoes(ctx, top, destination); });
}

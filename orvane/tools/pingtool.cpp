#include "pingtool.h"

#include "icmpcheck.h"
#include "resolver.h"
#include "socketerrors.h"

#include <algorithm>

namespace {

// Packet size within what the request pattern holds, whatever was stored.
int requestSize(const PingTraceOptions &options)
{
    return std::clamp(options.packetSize.load(), 8, kEchoRequestCapacity);
}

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

} // namespace

void runPingTool(ToolContext &ctx)
{
    beginToolRun(ctx);
    const QString host = ctx.state.target;
    const QString start = QStringLiteral("Start");

    IPAddr destination = 0;
    LineId top;
    if (parseDottedAddress(host, destination)) {
        top = InsertLine(ctx, 0, ImageComputer, QStringLiteral("Pinging %1...").arg(host));
    } else {
        top = InsertLine(ctx, 0, ImageComputer, QStringLiteral("Looking up %1...").arg(host));
        const HostLookup lookup = lookUpHost(host);
        if (!lookup.found) {
            SetLineText(ctx, top, host);
            insertFailureReport(ctx, top, QStringLiteral("Host lookup failed"), lookup.error);
            endToolRun(ctx, top, start);
            return;
        }
        SetLineText(ctx, top, QStringLiteral("Pinging %1...").arg(host));
        destination = lookup.address;
    }
    ctx.view.addToHistory(host);

    const HANDLE handle = ctx.icmp.createFile();
    if (handle == INVALID_HANDLE_VALUE) {
        SetLineText(ctx, top, ctx.localHostName);
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Unable to open Ping service"));
        endToolRun(ctx, top, start);
        return;
    }
    const int size = requestSize(ctx.pingTrace);
    const auto replyBuffer = allocateReplyBuffer(size);
    if (!replyBuffer) {
        SetLineText(ctx, top, ctx.localHostName);
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Unable to allocate memory"));
        ctx.icmp.closeHandle(handle);
        endToolRun(ctx, top, start);
        return;
    }

    ctx.view.setButtonEnabled(true);
    ctx.view.setButtonCaption(QStringLiteral("Stop"));
    for (int echo = 1; echo <= ctx.pingTrace.packetsToSend && ctx.state.keepGoing; ++echo) {
        const uint32_t timeout = static_cast<uint32_t>(ctx.pingTrace.pingTimeout) * 1000;
        const uint32_t replies = ctx.icmp.sendEcho(handle, destination, echoRequestData(), static_cast<uint16_t>(size),
                                                   nullptr, replyBuffer.get(), size + sizeof(ICMP_ECHO_REPLY), timeout);
        if (replies)
            insertReply(ctx, top, destination, firstReply(replyBuffer));
        else
            InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"));
    }

    SetLineText(ctx, top, host);
    ctx.icmp.closeHandle(handle);
    endToolRun(ctx, top, start);
}

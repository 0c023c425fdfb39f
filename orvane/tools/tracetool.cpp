#include "tracetool.h"

#include "resolver.h"
#include "targetlookup.h"

namespace {

constexpr int kAttemptsPerHop = 3;

void insertHop(ToolContext &ctx, LineId top, int hop, const ICMP_ECHO_REPLY &reply)
{
    // The reverse lookup blocks this worker only.
    const HostEntry name = lookUpAddress(reply.Address);
    const QString address = formatAddress(reply.Address);
    const LineId line = InsertLine(ctx, top, ImageComputer,
                                   name.found ? QStringLiteral("%1 [%2]").arg(name.officialName, address) : address);
    InsertLine(ctx, line, ImageDetail, QStringLiteral("Hop: #%1").arg(hop));
    InsertLine(ctx, line, ImageDetail, QStringLiteral("RTT: %1 ms").arg(reply.RoundTripTime));
}

void traceHops(ToolContext &ctx, LineId top, IPAddr destination)
{
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.options.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Trace service")))
        return;
    ctx.view.setButtonEnabled(true);
    ctx.view.setButtonCaption(QStringLiteral("Stop"));
    ctx.view.setLineImage(top, ImageLinkedComputers);

    // Hops and timeout are read for every hop, so an applied change counts at once.
    for (int hop = 1; ctx.state.keepGoing; ++hop) {
        const EchoCheck check = checkEcho(echo, destination, echoTimeoutMs(ctx.options.pingTrace), kAttemptsPerHop, hop,
                                          &ctx.state.keepGoing);
        if (check.stopped)
            break; // a hop cut short by Stop leaves no line
        if (check.outcome == EchoOutcome::SendFailed) {
            insertSendFailure(ctx, top, check); // the next hop would fail the same way
            break;
        }
        if (check.outcome == EchoOutcome::NoAnswer) {
            const LineId line = InsertLine(ctx, top, ImageFailure, QStringLiteral("Request timed out"));
            InsertLine(ctx, line, ImageDetail, QStringLiteral("Hop: #%1").arg(hop));
        } else {
            insertHop(ctx, top, hop, check.reply);
            if (check.outcome == EchoOutcome::Alive)
                break;
        }
        if (hop >= ctx.options.pingTrace.numberOfHops)
            break;
    }
    SetLineText(ctx, top, QStringLiteral("Trace route to %1").arg(ctx.state.target));
}

} // namespace

void runTraceTool(ToolContext &ctx)
{
    runForTarget(ctx, "Tracing route to %1...",
                 [&](LineId top, IPAddr destination) { traceHops(ctx, top, destination); });
}

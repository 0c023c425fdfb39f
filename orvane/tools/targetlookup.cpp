#include "targetlookup.h"

#include "resolver.h"
#include "socketerrors.h"

#include <algorithm>

bool resolveTarget(ToolContext &ctx, const QString &host, const QString &runningText, LineId &top,
                   IPAddr &destination)
{
    if (parseDottedAddress(host, destination)) {
        top = InsertLine(ctx, 0, ImageComputer, runningText);
        return true;
    }
    top = InsertLine(ctx, 0, ImageComputer, QStringLiteral("Looking up %1...").arg(host));
    const HostEntry entry = lookUpHost(host);
    if (!entry.found) {
        SetLineText(ctx, top, host);
        insertFailureReport(ctx, top, QStringLiteral("Host lookup failed"), entry.error);
        return false;
    }
    SetLineText(ctx, top, runningText);
    destination = entry.addresses.first();
    return true;
}

bool echoSessionReady(ToolContext &ctx, const EchoSession &echo, LineId top, const QString &serviceFailure)
{
    if (echo.opened() && echo.allocated())
        return true;
    SetLineText(ctx, top, ctx.localHostName);
    InsertLine(ctx, top, ImageFailure, echo.opened() ? QStringLiteral("Unable to allocate memory") : serviceFailure);
    return false;
}

int echoRequestSize(const PingTraceOptions &options)
{
    return std::clamp(options.packetSize.load(), 8, kEchoRequestCapacity);
}

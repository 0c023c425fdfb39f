#include "servicestool.h"

#include "failurereport.h"
#include "serviceprobe.h"
#include "socketerrors.h"
#include "targetlookup.h"

namespace {

// A connect waits no longer than an echo: the system's own bound is minutes
// per filtered port.
int connectTimeoutMs(const ToolContext &ctx)
{
    return static_cast<int>(echoTimeoutMs(ctx.options.pingTrace));
}

// False when no socket could be made: the remaining services are not tried.
bool checkService(ToolContext &ctx, LineId top, const IpAddress &destination, const ServiceEntry &service)
{
    const bool tcp = service.protocol.startsWith(QLatin1Char('T'));
    const ServiceAnswer answer = probeService(destination, servicePortNumber(service.port), tcp, connectTimeoutMs(ctx));
    if (!answer.socketCreated) {
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Unable to create the socket"), failureRecord(answer.code));
        return false;
    }
    const QString line = QStringLiteral("Port %1 (%2): ").arg(service.port, service.description);
    LineRecord result;
    result.kind = LineKind::Service;
    result.address = destination;
    result.name = service.description;
    if (answer.answered) {
        result.status = 1;
        InsertLine(ctx, top, ImageSuccess, line + QStringLiteral("Yes"), result);
        return true;
    }
    // The detail lines only for a code with an entry of its own.
    if (socketErrorKnown(answer.code))
        insertFailureReport(ctx, top, line + QStringLiteral("No"), answer.code, result);
    else
        InsertLine(ctx, top, ImageFailure, line + QStringLiteral("No"), result);
    return true;
}

void checkServices(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    const HostCheck host = checkHostAnswers(ctx, top, destination);
    if (host == HostCheck::NoEchoService)
        return;
    if (host == HostCheck::Answers) {
        SetLineText(ctx, top, QStringLiteral("Checking services on %1...").arg(ctx.state.target));
        offerStop(ctx);
        for (const ServiceEntry &service : ctx.lists.services)
            if (!ctx.state.keepGoing || !checkService(ctx, top, destination, service))
                break;
    }
    SetLineText(ctx, top, ctx.state.target);
}

} // namespace

void runServicesTool(ToolContext &ctx)
{
    runForTarget(ctx, "Pinging %1...",
                 [&](LineId top, const IpAddress &destination) { checkServices(ctx, top, destination); });
}

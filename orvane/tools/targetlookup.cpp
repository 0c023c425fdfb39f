#include "targetlookup.h"

#include "resolver.h"
#include "failurereport.h"
#include "socketerrors.h"

#include <algorithm>

namespace {

// Inserts the run's top line and finds the destination. An address literal
// needs no lookup: the top line reads runningText at once. A name shows
// "Looking up %1..." until it resolves; on failure the top line becomes the
// host text with the failure report under it, and false is returned.
bool resolveTarget(ToolContext &ctx, const QString &host, const QString &runningText, LineId &top,
                   IpAddress &destination)
{
    if (const auto literal = parseAddressLiteral(host)) {
        destination = *literal;
        top = InsertLine(ctx, 0, ImageComputer, runningText, runRecord(host, destination));
        return true;
    }
    top = InsertLine(ctx, 0, ImageComputer, QStringLiteral("Looking up %1...").arg(host), runRecord(host));
    const HostEntry entry = lookUpTarget(host, targetFamily(ctx.options.pingTrace));
    if (!entry.found) {
        SetLineText(ctx, top, host);
        insertFailureReport(ctx, top, QStringLiteral("Host lookup failed"), entry.error);
        return false;
    }
    destination = entry.addresses.first();
    ctx.view.together([&] {
        SetLineText(ctx, top, runningText);
        ctx.view.setLineRecord(top, runRecord(host, destination));
    });
    return true;
}

} // namespace

bool echoSessionReady(ToolContext &ctx, const EchoSession &echo, LineId top, const QString &serviceFailure)
{
    if (echo.opened() && echo.allocated())
        return true;
    SetLineText(ctx, top, ctx.localHostName);
    InsertLine(ctx, top, ImageFailure, echo.opened() ? QStringLiteral("Unable to allocate memory") : serviceFailure,
               failureRecord());
    return false;
}

void runForTarget(ToolContext &ctx, const char *runningFormat,
                  const std::function<void(LineId top, const IpAddress &destination)> &work)
{
    beginToolRun(ctx);
    const QString host = ctx.state.target;
    LineId top = 0;
    IpAddress destination;
    if (resolveTarget(ctx, host, QString::fromLatin1(runningFormat).arg(host), top, destination)) {
        ctx.view.runEvent(RunEvent::TargetTaken, host);
        work(top, destination);
    }
    endToolRun(ctx, top, runRecord(host, destination));
}

void insertSendFailure(ToolContext &ctx, LineId parent, const EchoCheck &check)
{
    insertFailureReport(ctx, parent, QStringLiteral("Error occured during send"), socketErrorFromErrno(check.error));
}

HostCheck checkHostAnswers(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    // Off for hosts behind a firewall that drops echoes: connect at once.
    if (!ctx.options.pingTrace.pingFirst)
        return HostCheck::Answers;
    EchoSession echo(ctx.icmp, echoRequestSize(ctx.options.pingTrace));
    if (!echoSessionReady(ctx, echo, top, QStringLiteral("Unable to open Ping service")))
        return HostCheck::NoEchoService;
    const uint32_t waitedMs = echoTimeoutMs(ctx.options.pingTrace);
    const EchoCheck check = checkEcho(echo, destination, waitedMs);
    // Say why nothing was asked: the option, not the server, held the run back.
    if (check.outcome == EchoOutcome::NoAnswer)
        InsertLine(ctx, top, ImageFailure,
                   QStringLiteral("No echo reply from %1 in %2 s: not connecting (Ping before connecting is on)")
                       .arg(destination.toString())
                       .arg(waitedMs / 1000.0),
                   timeoutRecord(destination));
    else if (check.outcome == EchoOutcome::SendFailed)
        insertSendFailure(ctx, top, check);
    else if (check.outcome == EchoOutcome::AnsweredByOther)
        InsertLine(ctx, top, ImageFailure,
                   QStringLiteral("Reply from %1: Destination host unreachable").arg(check.reply.from.toString()),
                   replyRecord(check.reply));
    return check.outcome == EchoOutcome::Alive ? HostCheck::Answers : HostCheck::Silent;
}

LineRecord replyRecord(const EchoReply &reply)
{
    LineRecord record;
    record.kind = LineKind::Reply;
    record.address = reply.from;
    record.roundTripUs = reply.roundTripUs;
    record.ttl = reply.ttl;
    record.status = static_cast<int>(reply.status);
    return record;
}

LineRecord timeoutRecord(const IpAddress &destination, int hop)
{
    LineRecord record;
    record.kind = LineKind::Timeout;
    record.address = destination;
    record.hop = hop;
    record.status = IP_REQ_TIMED_OUT;
    return record;
}

AddressFamily targetFamily(const PingTraceOptions &options)
{
    return addressFamilyFromStored(options.addressFamily);
}

int echoRequestSize(const PingTraceOptions &options)
{
    return std::clamp(options.packetSize.load(), 8, kEchoRequestCapacity);
}

uint32_t echoTimeoutMs(const PingTraceOptions &options)
{
    return static_cast<uint32_t>(options.pingTimeout.load()) * 1000;
}

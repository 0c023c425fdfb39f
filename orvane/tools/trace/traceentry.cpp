#include "optiontable.h"
#include "toolentry.h"
#include "tracetool.h"

namespace {

QString watchRounds(const QString &value, ReportSetup &setup)
{
    QString refusal;
    if (const auto count = flagCycles(value, refusal))
        setup.state.request = TraceRequest{true, *count};
    return refusal;
}

QString watchInterval(const QString &value, ReportSetup &setup)
{
    if (!requestOf<TraceRequest>(setup.state).watch)
        return QStringLiteral("--interval applies to trace with --cycles");
    const OptionDeclaration &declared = option("Watch Interval");
    QString refusal;
    if (const auto ms = flagSeconds(value, declared.minimum, declared.maximum, refusal))
        setup.options.pingTrace.watchIntervalMs = *ms;
    return refusal;
}

QString udpProbes(const QString &, ReportSetup &setup)
{
    if (!requestOf<TraceRequest>(setup.state).watch)
        return QStringLiteral("--udp applies to trace with --cycles");
    setup.options.pingTrace.watchProbes = WatchUdp;
    return {};
}

// A hop answered from the target's own address.
bool reachedTarget(const LogLine &run)
{
    const IpAddress target = run.record().address;
    return !target.isNull()
        && anyLine(run, [&](const LineRecord &line) { return line.kind == LineKind::Hop && line.address == target; });
}

} // namespace

ToolEntry describeTrace()
{
    ToolEntry tool;
    tool.commandName = "trace";
    tool.tabText = "Trace";
    tool.tabImage = "trace";
    tool.commands = {"&Trace", 32776, 32794, 0, 0};
    tool.targetHelp = "a host name or address";
    tool.inputLabel = "Ho&st:";
    tool.firstControlId = 1017;
    tool.start = StartPolicy::StartStop;
    tool.graph = LatencyGraphKind::ByHop;
    tool.watchable = true;
    tool.history = {"Hosts", "Trace Host %1"};
    tool.printTitle = "Trace Summary";
    tool.sendTo = SendToRule::TraceLine;
    tool.refusal = kHostRefusal;
    tool.worker = runTraceTool;
    tool.needsIcmp = true;
    tool.answered = reachedTarget;
    // In this order: the interval and the probes need the watch that --cycles asks for.
    tool.flags = {
        {"cycles", "N", "rounds to watch the route", watchRounds},
        {"interval", "S", "seconds between a watch's rounds, from 0.1", watchInterval},
        {"udp", nullptr, "watch with UDP probes, for paths that drop echoes", udpProbes},
    };
    return tool;
}

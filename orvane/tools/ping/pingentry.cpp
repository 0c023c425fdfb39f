#include "pingtool.h"
#include "toolentry.h"

#include <cmath>

namespace {

// From the command line, echoes go a second apart, as ping sends them.
constexpr int kReportIntervalMs = 1000;
constexpr double kShortestIntervalS = 0.2;
constexpr double kLongestIntervalS = 60;

QString echoCount(const QString &value, ReportSetup &setup)
{
    int count = 0;
    if (!parseCycles(value, count))
        return QStringLiteral("--cycles takes a whole number from 1");
    setup.options.pingTrace.packetsToSend = count;
    return {};
}

QString echoInterval(const QString &value, ReportSetup &setup)
{
    bool number = false;
    const double seconds = value.toDouble(&number);
    if (!number || !std::isfinite(seconds) || seconds < kShortestIntervalS || seconds > kLongestIntervalS)
        return QStringLiteral("--interval takes seconds from %1 to %2").arg(kShortestIntervalS).arg(kLongestIntervalS);
    setup.state.request = PingRequest{int(std::lround(seconds * 1000))};
    return {};
}

} // namespace

ToolEntry describePing()
{
    ToolEntry tool;
    tool.commandName = "ping";
    tool.tabText = "Ping";
    tool.tabImage = "ping";
    tool.commands = {"Pi&ng", 32775, 32793, 0, 0};
    tool.targetHelp = "a host name or address";
    tool.inputLabel = "Ho&st:";
    tool.firstControlId = 1012;
    tool.start = StartPolicy::StartStop;
    tool.graph = LatencyGraphKind::ByEcho;
    tool.history = {"Hosts", "Ping Host %1"};
    tool.printTitle = "Ping Summary";
    tool.sendTo = SendToRule::FinishedRun;
    tool.refusal = kHostRefusal;
    tool.worker = runPingTool;
    tool.needsIcmp = true;
    tool.answered = [](const LogLine &run) { return RunLog::summary(&run).echoes.received() > 0; };
    tool.reportDefaults = [](ReportSetup &setup) { setup.state.request = PingRequest{kReportIntervalMs}; };
    tool.flags = {
        {"cycles", "N", "echoes to send", echoCount},
        {"interval", "S", "seconds between echoes, from 0.2; 1 by default", echoInterval},
    };
    return tool;
}

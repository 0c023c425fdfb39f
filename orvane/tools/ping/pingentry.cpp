#include "pingtool.h"
#include "toolentry.h"

namespace {

// From the command line, echoes go a second apart, as ping sends them.
constexpr int kReportIntervalMs = 1000;
constexpr int kShortestIntervalMs = 200;
constexpr int kLongestIntervalMs = 60000;

QString echoCount(const QString &value, ReportSetup &setup)
{
    QString refusal;
    if (const auto count = flagCycles(value, refusal))
        setup.options.pingTrace.packetsToSend = *count;
    return refusal;
}

QString echoInterval(const QString &value, ReportSetup &setup)
{
    QString refusal;
    if (const auto ms = flagSeconds(value, kShortestIntervalMs, kLongestIntervalMs, refusal))
        setup.state.request = PingRequest{*ms};
    return refusal;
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

#include "pingtool.h"
#include "toolentry.h"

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
    tool.flags = {{"cycles", "N", "echoes to send", [](const QString &value, ReportSetup &setup) {
                       int count = 0;
                       if (!parseCycles(value, count))
                           return QStringLiteral("--cycles takes a whole number from 1");
                       setup.options.pingTrace.packetsToSend = count;
                       return QString();
                   }}};
    return tool;
}

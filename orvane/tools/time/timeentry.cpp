#include "clocktools.h"
#include "toolentry.h"

namespace {
QString timeProtocol(const QString &value, ReportSetup &setup)
{
    if (value != QLatin1String("ntp") && value != QLatin1String("time"))
        return QStringLiteral("--protocol takes ntp or time");
    setup.options.pingTrace.timeProtocol = value == QLatin1String("ntp") ? TimeNtp : TimeService;
    return {};
}
} // namespace

ToolEntry describeTime()
{
    ToolEntry tool;
    tool.commandName = "time";
    tool.tabText = "Time";
    tool.tabImage = "time";
    tool.commands = {"Ti&me", 32781, 32799, 0, 0};
    tool.targetHelp = "a server's name or address";
    tool.inputLabel = "&Server:";
    tool.firstControlId = 1042;
    tool.history = {"Servers", "Time Server %1"};
    tool.printTitle = "Time Summary";
    tool.sendTo = SendToRule::FinishedRun;
    tool.menuExtras = SynchronizeItem;
    tool.refusal = kServerRefusal;
    tool.worker = runTimeTool;
    tool.needsIcmp = true;
    tool.answered = noFailureIn;
    tool.flags = {{"protocol", "P", "ntp or time (RFC 868): how to read the server's clock", timeProtocol}};
    return tool;
}

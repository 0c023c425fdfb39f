#include "clocktools.h"
#include "toolentry.h"

ToolEntry describeDaytime()
{
    ToolEntry tool;
    tool.commandName = "daytime";
    tool.tabText = "Daytime";
    tool.tabImage = "daytime";
    tool.commands = {"&Daytime", 32780, 32798, 0, 0};
    tool.targetHelp = "a server's name or address";
    tool.inputLabel = "&Server:";
    tool.firstControlId = 1037;
    tool.history = {"Servers", "Daytime Server %1"};
    tool.printTitle = "Daytime Summary";
    tool.sendTo = SendToRule::FinishedRun;
    tool.refusal = kServerRefusal;
    tool.worker = runDaytimeTool;
    tool.needsIcmp = true;
    tool.answered = noFailureIn;
    return tool;
}

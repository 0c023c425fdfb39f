#include "servicestool.h"
#include "toolentry.h"

ToolEntry describeServices()
{
    ToolEntry tool;
    tool.commandName = "services";
    tool.tabText = "Services";
    tool.tabImage = "services";
    tool.commands = {"S&ervices", 32783, 32801, 0, 0};
    tool.targetHelp = "a host name or address";
    tool.inputLabel = "Ho&st:";
    tool.buttonCaption = "Check";
    tool.firstControlId = 1052;
    tool.start = StartPolicy::StartStop;
    tool.history = {"Hosts", "Services Host %1"};
    tool.printTitle = "Services Summary";
    tool.sendTo = SendToRule::ServicesRun;
    tool.optionsPage = ServicesPosition;
    tool.refusal = kHostRefusal;
    tool.emptyServicesRefusal = "Unrecognized services data!";
    tool.worker = runServicesTool;
    tool.needsIcmp = true;
    tool.answered = [](const LogLine &run) {
        return anyLine(run, [](const LineRecord &line) { return line.kind == LineKind::Service && line.status == 1; });
    };
    return tool;
}

#include "localinfo.h"
#include "toolentry.h"

namespace {
// The report mode's run: the facts as the page shows them.
void runLocalInfoTool(ToolContext &ctx)
{
    beginToolRun(ctx);
    SocketLayerInfo socketLayer;
    startSocketLayer(socketLayer);
    fillLocalInfo(ctx, socketLayer);
    endToolRun(ctx, 0);
}
} // namespace

ToolEntry describeLocalInfo()
{
    ToolEntry tool;
    tool.commandName = "localinfo";
    tool.tabText = "Local Info";
    tool.tabImage = "localinfo";
    tool.commands = {"Local &Info", 32774, 0, 0, 0};
    tool.inputLabel = "Host:";
    tool.input = InputKind::ReadOnlyField;
    tool.buttonCaption = "Refresh";
    tool.firstControlId = 1007;
    tool.start = StartPolicy::Refresh;
    tool.clearable = false;
    tool.printTitle = "Local Info Summary";
    tool.sendTo = SendToRule::LocalInfoLine;
    tool.target = TargetRule::None;
    tool.worker = runLocalInfoTool;
    tool.answered = [](const LogLine &) { return true; };
    return tool;
}

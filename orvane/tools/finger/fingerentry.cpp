#include "textquerytools.h"
#include "toolentry.h"

ToolEntry describeFinger()
{
    ToolEntry tool;
    tool.commandName = "finger";
    tool.tabText = "Finger";
    tool.tabImage = "finger";
    tool.commands = {"&Finger", 32778, 32796, 32802, 32803};
    tool.targetHelp = "USER@HOST, or HOST";
    tool.inputLabel = "&Query:";
    tool.view = ViewKind::Text;
    tool.firstControlId = 1027;
    tool.history = {"Queries", "Finger Query %1"};
    tool.print = PrintRoutine::Text;
    tool.printTitle = "Finger Summary";
    tool.menuExtras = CopyItems;
    tool.target = TargetRule::Trimmed;
    tool.refusal = kHostRefusal;
    tool.worker = runFingerTool;
    tool.transcriptStart = fingerStartLine;
    tool.answered = noFailureIn;
    return tool;
}

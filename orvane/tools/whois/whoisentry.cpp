#include "textquerytools.h"
#include "toolentry.h"

namespace {
QString rdapBase(const QString &value, ReportSetup &setup)
{
    if (!isRdapEntry(QStringLiteral("* ") + value))
        return QStringLiteral("--rdap takes an http or https base URL");
    setup.options.whois.rdapBase = value;
    return {};
}
} // namespace

ToolEntry describeWhois()
{
    ToolEntry tool;
    tool.commandName = "whois";
    tool.tabText = "Whois";
    tool.tabImage = "whois";
    tool.commands = {"&Whois", 32779, 32797, 32804, 32805};
    tool.targetHelp = "a domain, an address or a handle; QUERY@SERVER asks that server";
    tool.inputLabel = "&Query:";
    tool.view = ViewKind::Text;
    tool.firstControlId = 1032;
    tool.history = {"Queries", "Whois Query %1"};
    tool.print = PrintRoutine::Text;
    tool.printTitle = "Whois Summary";
    tool.menuExtras = CopyItems;
    tool.optionsPage = WhoisPosition;
    tool.target = TargetRule::Trimmed;
    tool.refusal = kHostRefusal;
    tool.worker = runWhoisTool;
    tool.transcriptStart = whoisStartLine;
    tool.answered = noFailureIn;
    tool.flags = {{"rdap", "BASE_URL", "ask this RDAP server instead of whois", rdapBase}};
    return tool;
}

#include "scannertool.h"
#include "sweepplans.h"
#include "toolentry.h"

#include <arpa/inet.h>

#include <optional>

namespace {

std::optional<quint32> ipv4(const QString &text)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.trimmed().toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 255)
        .arg((address >> 8) & 255)
        .arg(address & 255);
}

// "a.b.c.d-e" from FIRST-LAST, a CIDR block or one address; the sweep goes
// along the last byte, so a range stays within one /24.
std::optional<QString> ipv4Range(const QString &typed)
{
    std::optional<quint32> first, last;
    if (const qsizetype slash = typed.indexOf(QLatin1Char('/')); slash >= 0) {
        bool number = false;
        const int prefix = typed.mid(slash + 1).toInt(&number);
        first = ipv4(typed.left(slash));
        if (!number || prefix < 24 || prefix > 32 || !first)
            return std::nullopt;
        const quint32 hostBits = prefix == 32 ? 0 : (quint32(1) << (32 - prefix)) - 1;
        *first &= ~hostBits;
        last = *first | hostBits;
    } else if (const qsizetype dash = typed.indexOf(QLatin1Char('-')); dash >= 0) {
        first = ipv4(typed.left(dash));
        last = ipv4(typed.mid(dash + 1));
    } else {
        first = last = ipv4(typed);
    }
    if (!first || !last || (*first >> 8) != (*last >> 8))
        return std::nullopt;
    return dotted(qMin(*first, *last)) + QLatin1Char('-') + QString::number(qMax(*first, *last) & 255);
}

// The command line's ranges, as the page's address field would hold them.
TargetVerdict scannerRange(const QString &typed)
{
    if (typed.contains(QLatin1Char(':'))) {
        if (const auto range = ipv6Range(typed))
            return {range->first.toString() + QLatin1Char('-') + range->second.toString(), {}};
    } else if (const std::optional<QString> range = ipv4Range(typed)) {
        return {*range, {}};
    }
    return {{},
            QStringLiteral("the Scanner takes an IPv4 range within one /24 or an IPv6 range of up to 65536 addresses: "
                           "FIRST-LAST or a CIDR block")};
}

QString statusChecks(const QString &value, ReportSetup &setup)
{
    if (value != QLatin1String("on") && value != QLatin1String("off"))
        return QStringLiteral("--status takes on or off");
    setup.options.scanner.enabled = value == QLatin1String("on");
    return {};
}

// A row whose host answered; with status checks off nothing was asked, so no
// row says that nothing answered.
bool rowAnswered(const LineRecord &line)
{
    if (line.kind != LineKind::ScanRow)
        return false;
    return isAnsweringRow(line) || ScanStatus(line.status) == ScanStatus::NotAvailable;
}

QString discoverOn(const QString &value, ReportSetup &setup)
{
    setup.state.target = QLatin1String(kDiscoverPrefix) + value;
    setup.targetGiven = true;
    return {};
}

} // namespace

ToolEntry describeScanner()
{
    ToolEntry tool;
    tool.commandName = "scanner";
    tool.tabText = "Scanner";
    tool.tabImage = "scanner";
    tool.commands = {"&Scanner", 32782, 32800, 0, 0};
    tool.targetHelp = "an IPv4 range FIRST-LAST or a CIDR block (/24 to /32), an IPv6 range of up to 65536 "
                      "addresses (/112 to /128), or none with --discover";
    tool.inputLabel = "&Address:";
    tool.input = InputKind::AddressField;
    tool.viewLabel = "Ho&sts:";
    tool.view = ViewKind::List;
    tool.firstControlId = 1047;
    tool.start = StartPolicy::StartStop;
    tool.print = PrintRoutine::List;
    tool.printTitle = "Scanner Summary";
    tool.sendTo = SendToRule::ScannerRow;
    tool.optionsPage = ScannerPosition;
    tool.target = TargetRule::Address;
    tool.worker = runScannerTool;
    tool.needsIcmp = true;
    tool.answered = [](const LogLine &run) { return anyLine(run, rowAnswered); };
    tool.reportTarget = scannerRange;
    tool.flags = {
        {"status", "on|off", "check whether each address answers (on) or only look up names", statusChecks},
        {"discover", "IFACE", "one echo to all IPv6 nodes on that link, then the hosts that answered", discoverOn},
    };
    return tool;
}

#include "toolentry.h"

#include "icmpapi.h"
#include "ipaddress.h"
#include "sweepplans.h"

#include <cmath>

TargetVerdict checkTarget(int page, const QString &typed, const OptionValues &options)
{
    const ToolEntry &tool = toolEntry(page);
    const QString refusal = QString::fromLatin1(tool.refusal);
    switch (tool.target) {
    case TargetRule::None: return {typed, {}};
    case TargetRule::Address:
        // The four bytes of IPv4 always make an address; IPv6 text is typed freely.
        if (typed.isEmpty() || ipv6Range(typed) || IpAddress::parse(typed).value_or(IpAddress()).isV4())
            return {typed, {}};
        return {{}, QString::fromLatin1(kAddressRefusal)};
    case TargetRule::AsTyped:
        // Tested as typed: a leading blank refuses, trailing blanks stay.
        if (typed.isEmpty() || typed.front().isSpace())
            return {{}, refusal};
        if (tool.emptyServicesRefusal && options.services.services.isEmpty())
            return {{}, QString::fromLatin1(tool.emptyServicesRefusal)};
        return {typed.left(kTargetLength), {}};
    case TargetRule::Trimmed:
        if (typed.trimmed().isEmpty())
            return {{}, refusal};
        return {typed.trimmed(), {}};
    }
    return {{}, refusal};
}

bool runAnswered(int page, const LogLine &run)
{
    return toolEntry(page).answered(run);
}

bool noFailureIn(const LogLine &run)
{
    return !anyLine(run, [](const LineRecord &line) {
        return line.kind == LineKind::Failure || line.kind == LineKind::Timeout
            || (line.kind == LineKind::Reply && line.status != IP_SUCCESS);
    });
}

bool foundIn(const LogLine &run)
{
    return anyLine(run, [](const LineRecord &line) {
        return line.kind == LineKind::HostName || line.kind == LineKind::HostAddress
            || line.kind == LineKind::DnsRecord;
    });
}

std::optional<int> flagCycles(const QString &value, QString &refusal)
{
    bool number = false;
    const int count = value.toInt(&number);
    if (number && count >= 1)
        return count;
    refusal = QStringLiteral("--cycles takes a whole number from 1");
    return std::nullopt;
}

std::optional<int> flagSeconds(const QString &value, int minMs, int maxMs, QString &refusal)
{
    bool number = false;
    const double ms = value.toDouble(&number) * 1000;
    if (number && std::isfinite(ms) && ms >= minMs && ms <= maxMs)
        return int(std::lround(ms));
    refusal = QStringLiteral("--interval takes seconds from %1 to %2").arg(minMs / 1000.0).arg(maxMs / 1000.0);
    return std::nullopt;
}

const ToolEntry &toolEntry(int page)
{
    return toolEntries()[size_t(page)];
}

int pageOfCommand(const QString &commandName)
{
    const std::vector<ToolEntry> &entries = toolEntries();
    for (size_t page = 0; page < entries.size(); ++page)
        if (commandName == QLatin1String(entries[page].commandName))
            return int(page);
    return -1;
}

HistoryNames pageHistoryNames()
{
    HistoryNames names;
    for (int page = 0; page < PageCount; ++page)
        if (toolEntry(page).history.section)
            names.append({page, toolEntry(page).history});
    return names;
}

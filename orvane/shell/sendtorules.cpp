#include "sendtorules.h"

#include "ipaddress.h"
#include "resolver.h"
#include "toolview.h"

#include <QRegularExpression>

namespace {

bool isDotted(const QString &text)
{
    return parseDottedAddress(text).has_value();
}

// The Scanner takes an address of either family, never a name.
bool scannerTakes(const QString &text)
{
    const std::optional<IpAddress> address = IpAddress::parse(text);
    return isDotted(text) || (address && address->isV6() && !address->scopeId());
}

SendToChoice usable(const QString &text)
{
    return {true, text, QString(), scannerTakes(text)};
}

bool isRun(const ResponseLine &line)
{
    return (line.record.kind == LineKind::Run || line.record.kind == LineKind::RunEnded) && line.hasChildren;
}

SendToChoice nameOrAddress(const LineRecord &record)
{
    return usable(record.name.isEmpty() ? record.address.toString() : record.name);
}

} // namespace

QUrl viewAddressFor(const QString &host)
{
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}\\.?$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                       "[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.?$"));
    if (!isDotted(host) && !name.match(host).hasMatch())
        return {};
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(host, QUrl::StrictMode);
    address.setPath(QStringLiteral("/"));
    return address;
}

SendToChoice chooseSendTo(SendToRule rule, const ResponseLine &line)
{
    const LineRecord &record = line.record;
    switch (rule) {
    case SendToRule::None: break;
    case SendToRule::LocalInfoLine:
        if (record.kind == LineKind::HostName || record.kind == LineKind::HostAddress)
            return nameOrAddress(record);
        break;
    case SendToRule::FinishedRun:
        if (isRun(line))
            return usable(record.name);
        break;
    case SendToRule::TraceLine:
        if (record.kind == LineKind::Hop) {
            SendToChoice choice = nameOrAddress(record);
            choice.address = record.address.toString();
            choice.scannerAllowed = scannerTakes(choice.address);
            return choice;
        }
        break;
    case SendToRule::LookupLine:
        if (isRun(line))
            return usable(record.name);
        if (record.kind == LineKind::HostName || record.kind == LineKind::HostAddress)
            return nameOrAddress(record);
        // A DNS record that holds an address (A, AAAA) sends the address.
        if (record.kind == LineKind::DnsRecord && !record.address.isNull())
            return usable(record.address.toString());
        break;
    case SendToRule::ServicesRun:
        if (record.kind == LineKind::RunEnded && line.hasChildren)
            return usable(record.name);
        break;
    case SendToRule::ScannerRow:
        if (record.kind == LineKind::ScanRow && line.image == ImageComputer)
            return nameOrAddress(record);
        break;
    }
    return {};
}

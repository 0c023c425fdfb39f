#include "tooloptions.h"

#include "optiontable.h"

#include <QRegularExpression>
#include <QUrl>

OptionValues::OptionValues()
{
    for (const OptionDeclaration &declared : optionTable())
        declared.set(*this, declared.absent);
    scanner.tcpPorts = defaultScanPorts();
}

QStringList defaultWhoisServers()
{
    return {QStringLiteral("whois.internic.net"), QStringLiteral("whois.arin.net"),  QStringLiteral("whois.ripe.net"),
            QStringLiteral("whois.ripn.net"),     QStringLiteral("whois.apnic.net"), QStringLiteral("whois.nic.mil"),
            QStringLiteral("whois.nic.gov")};
}

QList<ServiceEntry> defaultServices()
{
    const std::pair<const char *, const char *> services[] = {
        {"7", "Echo"},  {"13", "Daytime"}, {"21", "FTP"},   {"23", "Telnet"}, {"25", "SMTP"},
        {"37", "Time"}, {"43", "Whois"},   {"53", "DNS"},   {"70", "Gopher"}, {"79", "Finger"},
        {"80", "WWW"},  {"110", "POP3"},   {"119", "NNTP"}, {"194", "IRC"},
    };
    QList<ServiceEntry> list;
    for (const auto &[port, description] : services)
        list.append({QString::fromLatin1(port), QStringLiteral("TCP"), QString::fromLatin1(description)});
    return list;
}

QList<uint16_t> defaultScanPorts()
{
    return {22, 80, 443, 445, 3389};
}

std::optional<QList<uint16_t>> parseScanPorts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QList<uint16_t> ports;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint port = part.toUInt(&ok);
        if (!ok || port < 1 || port > 65535 || ports.size() == kMaxScanPorts)
            return std::nullopt;
        if (!ports.contains(uint16_t(port)))
            ports.append(uint16_t(port));
    }
    if (ports.isEmpty())
        return std::nullopt;
    return ports;
}

QString scanPortsText(const QList<uint16_t> &ports)
{
    QStringList parts;
    for (const uint16_t port : ports)
        parts << QString::number(port);
    return parts.join(QStringLiteral(", "));
}

bool isRdapEntry(const QString &entry)
{
    const QStringList parts = entry.simplified().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return false;
    const QUrl url(parts[1]);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && !url.host().isEmpty();
}

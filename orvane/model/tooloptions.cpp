#include "tooloptions.h"

#include "optiontable.h"

OptionValues::OptionValues()
{
    for (const OptionDeclaration &declared : optionTable())
        declared.set(*this, declared.absent);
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

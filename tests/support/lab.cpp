#include "lab.h"

#include <QProcess>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

bool insideLabClient()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs *entry = list; entry && !found; entry = entry->ifa_next)
        found = entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET
            && reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr == inet_addr(lab::kClient);
    freeifaddrs(list);
    return found;
}

int countedServerEchoes()
{
    // This process runs in the lab's client namespace; its server is next to it.
    QProcess identify;
    identify.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("identify")});
    if (!identify.waitForFinished(5000))
        return -1;
    QString server = QString::fromLatin1(identify.readAllStandardOutput()).trimmed();
    if (!server.endsWith(QLatin1String("-client")))
        return -1;
    server.replace(QLatin1String("-client"), QLatin1String("-srv"));
    QProcess list;
    list.start(QStringLiteral("ip"),
               {QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("nft"), QStringLiteral("list"),
                QStringLiteral("counter"), QStringLiteral("ip"), QStringLiteral("lab"),
                QStringLiteral("counted_echoes")});
    if (!list.waitForFinished(5000))
        return -1;
    static const QRegularExpression packets(QStringLiteral("packets (\\d+)"));
    const QRegularExpressionMatch match = packets.match(QString::fromLatin1(list.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

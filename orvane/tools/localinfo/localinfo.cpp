#include "localinfo.h"

#include "networkfacts.h"
#include "resolver.h"
#include "socketerrors.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

namespace {

QString userName()
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace

QStringList adapterAddresses()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::map<int, const sockaddr_ll *> adapters; // by interface index
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        const bool hasAddress =
            std::any_of(link->sll_addr, link->sll_addr + link->sll_halen, [](unsigned char byte) { return byte != 0; });
        if (hasAddress)
            adapters.emplace(link->sll_ifindex, link);
    }
    QStringList texts;
    for (const auto &[index, link] : adapters) {
        if (link->sll_halen != 6) {
            texts.append(QStringLiteral("N/A"));
            break;
        }
        const unsigned char *a = link->sll_addr;
        texts.append(QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]));
    }
    freeifaddrs(list);
    return texts;
}

namespace {

// The computer's name and what it resolves to, the socket layer's facts;
// returns the host name read.
QString fillHostFacts(ToolContext &ctx, const SocketLayerInfo &socketLayer, const QList<NetworkInterface> &interfaces)
{
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        const int error = socketErrorFromErrno(errno);
        const LineId top =
            InsertLine(ctx, 0, ImageComputer, QStringLiteral("localhost"), nameRecord(QStringLiteral("localhost")));
        InsertLine(ctx, top, ImageFailure, socketErrorText(error), failureRecord(error));
        ExpandLine(ctx, top);
        return QStringLiteral("localhost");
    }
    const QString hostName = QString::fromLocal8Bit(name);
    const HostEntry entry = lookUpHost(hostName, AddressFamily::V4);
    if (!entry.found) {
        const LineId top = InsertLine(ctx, 0, ImageComputer, hostName, nameRecord(hostName));
        InsertLine(ctx, top, ImageFailure, socketErrorText(entry.error), failureRecord(entry.error));
        ExpandLine(ctx, top);
        return hostName;
    }

    const LineId top = InsertLine(ctx, 0, ImageComputer, entry.officialName, nameRecord(entry.officialName));
    const auto detail = [&](const QString &text) { InsertLine(ctx, top, ImageDetail, text); };
    const QString user = userName();
    if (!user.isEmpty())
        detail(QStringLiteral("User name: %1").arg(user));
    for (const QString &address : adapterAddresses())
        detail(QStringLiteral("MAC address: %1").arg(address));
    for (const IpAddress &address : entry.addresses)
        InsertLine(ctx, top, ImageDetail, QStringLiteral("IP address: %1").arg(address.toString()),
                   addressRecord(address));
    for (const NetworkInterface &adapter : interfaces)
        for (const InterfaceAddress &address : adapter.addresses)
            if (!adapter.loopback && !address.address.isV4())
                InsertLine(ctx, top, ImageDetail,
                           QStringLiteral("IPv6 address: %1/%2 (%3)")
                               .arg(address.address.toString())
                               .arg(address.prefixLength)
                               .arg(address.scope),
                           addressRecord(address.address));
    detail(QStringLiteral("Winsock version: %1.%2").arg(socketLayer.versionMajor).arg(socketLayer.versionMinor));
    detail(QStringLiteral("Winsock high version: %1.%2").arg(socketLayer.highestMajor).arg(socketLayer.highestMinor));
    detail(QStringLiteral("Winsock description: %1").arg(socketLayer.description));
    detail(QStringLiteral("System status: %1").arg(socketLayer.systemStatus));
    detail(QStringLiteral("Sockets: %1").arg(socketLayer.maxSockets));
    detail(QStringLiteral("UDP size: %1").arg(socketLayer.maxUdpDatagram));
    ExpandLine(ctx, top);
    return hostName;
}

QString familyName(const IpAddress &address)
{
    return address.isV4() ? QStringLiteral("IPv4") : QStringLiteral("IPv6");
}

// One top line per interface, whether or not the name resolved: on a laptop
// or in a container this is what tells the user where they stand.
void fillInterfaces(ToolContext &ctx, const QList<NetworkInterface> &interfaces)
{
    for (const NetworkInterface &found : interfaces) {
        const QString state = QStringLiteral("%1: %2, %3, MTU %4")
                                  .arg(found.name, found.up ? QStringLiteral("up") : QStringLiteral("down"),
                                       found.carrier ? QStringLiteral("carrier") : QStringLiteral("no carrier"))
                                  .arg(found.mtu);
        const LineId top = InsertLine(ctx, 0, ImageLinkedComputers, state);
        if (!found.hardwareAddress.isEmpty())
            InsertLine(ctx, top, ImageDetail, QStringLiteral("Hardware address: %1").arg(found.hardwareAddress));
        for (const InterfaceAddress &address : found.addresses)
            InsertLine(ctx, top, ImageDetail,
                       QStringLiteral("%1 address: %2/%3 (%4)")
                           .arg(familyName(address.address), address.address.toString())
                           .arg(address.prefixLength)
                           .arg(address.scope),
                       addressRecord(address.address));
        ExpandLine(ctx, top);
    }
}

void fillGatewaysAndServers(ToolContext &ctx)
{
    const LineId top = InsertLine(ctx, 0, ImageLinkedComputers, QStringLiteral("Default gateways and DNS servers"));
    const QList<DefaultGateway> gateways = defaultGateways();
    for (const DefaultGateway &gateway : gateways)
        InsertLine(ctx, top, ImageDetail,
                   QStringLiteral("%1 default gateway: %2 (%3)")
                       .arg(familyName(gateway.address), gateway.address.toString(), gateway.interfaceName),
                   addressRecord(gateway.address));
    for (const bool v4 : {true, false})
        if (std::none_of(gateways.begin(), gateways.end(),
                         [v4](const DefaultGateway &gateway) { return gateway.address.isV4() == v4; }))
            InsertLine(
                ctx, top, ImageDetail,
                QStringLiteral("%1 default gateway: none").arg(v4 ? QStringLiteral("IPv4") : QStringLiteral("IPv6")));
    const QList<IpAddress> servers = dnsServers();
    for (const IpAddress &server : servers)
        InsertLine(ctx, top, ImageDetail,
                   QStringLiteral("%1 DNS server: %2").arg(familyName(server), server.toString()),
                   addressRecord(server));
    if (servers.isEmpty())
        InsertLine(ctx, top, ImageDetail, QStringLiteral("DNS server: none configured"));
    ExpandLine(ctx, top);
}

// The kernel's routes, not only the default ones: where each network is
// reached, and through which router.
void fillRoutes(ToolContext &ctx)
{
    const LineId top = InsertLine(ctx, 0, ImageLinkedComputers, QStringLiteral("Routes"));
    for (const KernelRoute &route : kernelRoutes()) {
        const QString network = route.prefixLength == 0
            ? QStringLiteral("default")
            : QStringLiteral("%1/%2").arg(route.destination.toString()).arg(route.prefixLength);
        const QString text = route.gateway
            ? QStringLiteral("%1 route: %2 via %3 (%4)")
                  .arg(familyName(route.destination), network, route.gateway->toString(), route.interfaceName)
            : QStringLiteral("%1 route: %2 on %3").arg(familyName(route.destination), network, route.interfaceName);
        InsertLine(ctx, top, ImageDetail, text, route.gateway ? addressRecord(*route.gateway) : LineRecord());
    }
    ExpandLine(ctx, top);
}

} // namespace

QString fillLocalInfo(ToolContext &ctx, const SocketLayerInfo &socketLayer)
{
    // The kernel's interface list, read once for the computer's lines and the interfaces'.
    const QList<NetworkInterface> interfaces = networkInterfaces();
    const QString hostName = fillHostFacts(ctx, socketLayer, interfaces);
    fillInterfaces(ctx, interfaces);
    fillGatewaysAndServers(ctx);
    fillRoutes(ctx);
    return hostName;
}

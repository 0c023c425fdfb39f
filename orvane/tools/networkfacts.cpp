#include "networkfacts.h"

#include <QFile>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr unsigned kLowerUp = 0x10000; // IFF_LOWER_UP, which <net/if.h> leaves out

int interfaceMtu(const char *name)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    ifreq request{};
    qstrncpy(request.ifr_name, name, IFNAMSIZ);
    const int mtu = ioctl(fd, SIOCGIFMTU, &request) == 0 ? request.ifr_mtu : 0;
    close(fd);
    return mtu;
}

QString colonForm(const unsigned char *bytes, int length)
{
    if (std::all_of(bytes, bytes + length, [](unsigned char byte) { return byte == 0; }))
        return {};
    return QByteArray(reinterpret_cast<const char *>(bytes), length).toHex(':');
}

int prefixLength(const sockaddr *mask)
{
    if (!mask)
        return 0;
    const auto count = [](const uint8_t *bytes, size_t size) {
        int bits = 0;
        for (size_t i = 0; i < size; ++i)
            bits += __builtin_popcount(bytes[i]);
        return bits;
    };
    if (mask->sa_family == AF_INET6) {
        const in6_addr &bytes = reinterpret_cast<const sockaddr_in6 *>(mask)->sin6_addr;
        return count(bytes.s6_addr, sizeof bytes.s6_addr);
    }
    const in_addr &bytes = reinterpret_cast<const sockaddr_in *>(mask)->sin_addr;
    return count(reinterpret_cast<const uint8_t *>(&bytes.s_addr), sizeof bytes.s_addr);
}

QString scopeOf(const sockaddr *address)
{
    if (address->sa_family == AF_INET6) {
        const in6_addr &bytes = reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&bytes))
            return QStringLiteral("host");
        if (IN6_IS_ADDR_LINKLOCAL(&bytes))
            return QStringLiteral("link");
        return IN6_IS_ADDR_SITELOCAL(&bytes) ? QStringLiteral("site") : QStringLiteral("global");
    }
    const uint32_t value = ntohl(reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr);
    if ((value >> 24) == 127)
        return QStringLiteral("host");
    return (value >> 16) == 0xA9FE ? QStringLiteral("link") : QStringLiteral("global");
}

// An IPv4 alias label ("eth0:1") belongs to its interface.
QString interfaceOfLabel(const char *label)
{
    const QString name = QString::fromLocal8Bit(label);
    return name.section(QLatin1Char(':'), 0, 0);
}

QList<QByteArray> procLines(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

QList<QByteArray> fields(const QByteArray &line)
{
    return line.simplified().split(' ');
}

} // namespace

QList<NetworkInterface> networkInterfaces()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::map<int, NetworkInterface> byIndex;
    std::map<QString, int> indexOfName;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        NetworkInterface &found = byIndex[link->sll_ifindex];
        found.name = QString::fromLocal8Bit(entry->ifa_name);
        found.up = entry->ifa_flags & IFF_UP;
        found.loopback = entry->ifa_flags & IFF_LOOPBACK;
        found.carrier = entry->ifa_flags & kLowerUp;
        found.mtu = interfaceMtu(entry->ifa_name);
        found.hardwareAddress = colonForm(link->sll_addr, link->sll_halen);
        indexOfName[found.name] = link->sll_ifindex;
    }
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        const auto index = indexOfName.find(interfaceOfLabel(entry->ifa_name));
        const auto address = IpAddress::fromSockaddr(
            entry->ifa_addr, entry->ifa_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
        if (index == indexOfName.end() || !address)
            continue;
        byIndex[index->second].addresses.append({*address, prefixLength(entry->ifa_netmask), scopeOf(entry->ifa_addr)});
    }
    freeifaddrs(list);
    QList<NetworkInterface> interfaces;
    for (auto &[index, found] : byIndex)
        interfaces.append(std::move(found));
    return interfaces;
}

namespace {

constexpr unsigned kLocalRoute = 0x80000000; // RTF_LOCAL: this computer's own addresses

std::optional<IpAddress> ipv4FromHex(const QByteArray &hex)
{
    bool ok = false;
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = hex.toUInt(&ok, 16); // as the kernel holds it
    return ok ? IpAddress::fromSockaddr(reinterpret_cast<sockaddr *>(&in), sizeof in) : std::nullopt;
}

std::optional<IpAddress> ipv6FromHex(const QByteArray &hex, const QByteArray &interfaceName)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (bytes.size() != 16)
        return std::nullopt;
    sockaddr_in6 in{};
    in.sin6_family = AF_INET6;
    std::copy(bytes.begin(), bytes.end(), in.sin6_addr.s6_addr);
    if (IN6_IS_ADDR_LINKLOCAL(&in.sin6_addr))
        in.sin6_scope_id = if_nametoindex(interfaceName.constData());
    return IpAddress::fromSockaddr(reinterpret_cast<sockaddr *>(&in), sizeof in);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ..., in hex.
void addIpv4Routes(QList<KernelRoute> &routes)
{
    for (const QByteArray &line : procLines("/proc/net/route")) {
        const QList<QByteArray> field = fields(line);
        bool ok = false;
        const unsigned flags = field.value(3).toUInt(&ok, 16);
        bool maskOk = false;
        const uint32_t mask = field.value(7).toUInt(&maskOk, 16);
        const auto destination = ipv4FromHex(field.value(1));
        if (field.size() < 8 || !ok || !maskOk || !(flags & RTF_UP) || !destination)
            continue;
        KernelRoute route{*destination, __builtin_popcount(mask), std::nullopt, QString::fromLocal8Bit(field[0]),
                          field[6].toInt()};
        if (flags & RTF_GATEWAY)
            route.gateway = ipv4FromHex(field[2]);
        routes.append(route);
    }
}

// Destination Length Source Length NextHop Metric RefCnt Use Flags Iface.
void addIpv6Routes(QList<KernelRoute> &routes)
{
    const QByteArray zero(32, '0');
    for (const QByteArray &line : procLines("/proc/net/ipv6_route")) {
        const QList<QByteArray> field = fields(line);
        bool ok = false;
        const unsigned flags = field.value(8).toUInt(&ok, 16);
        if (field.size() < 10 || !ok || !(flags & RTF_UP) || (flags & kLocalRoute) || field[9] == "lo"
            || field[0].startsWith("ff"))
            continue;
        const auto destination = ipv6FromHex(field[0], QByteArray()); // a network, not one host's scoped address
        if (!destination)
            continue;
        KernelRoute route{*destination, int(field[1].toUInt(nullptr, 16)), std::nullopt,
                          QString::fromLocal8Bit(field[9]), int(field[5].toUInt(nullptr, 16))};
        if (field[4] != zero)
            route.gateway = ipv6FromHex(field[4], field[9]);
        routes.append(route);
    }
}

} // namespace

QList<KernelRoute> kernelRoutes()
{
    QList<KernelRoute> routes;
    addIpv4Routes(routes);
    addIpv6Routes(routes);
    return routes;
}

QList<DefaultGateway> defaultGateways()
{
    QList<DefaultGateway> gateways;
    for (const KernelRoute &route : kernelRoutes())
        if (route.prefixLength == 0 && route.gateway)
            gateways.append({*route.gateway, route.interfaceName});
    return gateways;
}

QList<IpAddress> dnsServers(const QString &resolverConfiguration)
{
    QFile file(resolverConfiguration);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<IpAddress> servers;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> field = fields(line);
        if (field.size() >= 2 && field[0] == "nameserver")
            if (const auto address = IpAddress::parse(QString::fromLatin1(field[1])))
                servers.append(*address);
    }
    return servers;
}

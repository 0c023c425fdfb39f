#include "ipaddress.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <tuple>

IpAddress IpAddress::fromIPv4(const uint8_t (&bytes)[4])
{
    IPAddr networkOrder = 0;
    std::memcpy(&networkOrder, bytes, sizeof networkOrder);
    return fromIPv4(networkOrder);
}

IpAddress IpAddress::fromIPv4(IPAddr networkOrder)
{
    IpAddress address;
    address.family_ = Family::V4;
    std::memcpy(address.bytes_.data(), &networkOrder, sizeof networkOrder);
    return address;
}

IpAddress IpAddress::fromIPv6(const uint8_t (&bytes)[16], uint32_t scopeId)
{
    IpAddress address;
    address.family_ = Family::V6;
    std::memcpy(address.bytes_.data(), bytes, sizeof bytes);
    address.scopeId_ = scopeId;
    return address;
}

std::optional<IpAddress> IpAddress::parse(const QString &input)
{
    QString text = input;
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    const QByteArray host = text.left(percent).toLatin1();
    if (text.contains(QLatin1Char(':'))) {
        uint8_t bytes[16];
        if (inet_pton(AF_INET6, host.constData(), bytes) != 1)
            return std::nullopt;
        uint32_t scope = 0;
        if (percent >= 0) {
            const QString zone = text.mid(percent + 1);
            bool numeric = false;
            scope = zone.toUInt(&numeric);
            if (!numeric)
                scope = if_nametoindex(zone.toLocal8Bit().constData());
            if (zone.isEmpty() || scope == 0)
                return std::nullopt;
        }
        return fromIPv6(bytes, scope);
    }
    in_addr v4{};
    if (percent >= 0 || inet_pton(AF_INET, host.constData(), &v4) != 1)
        return std::nullopt;
    return fromIPv4(v4.s_addr);
}

std::optional<IpAddress> IpAddress::fromSockaddr(const sockaddr *address, socklen_t size)
{
    if (!address)
        return std::nullopt;
    if (address->sa_family == AF_INET && size >= static_cast<socklen_t>(sizeof(sockaddr_in)))
        return fromIPv4(reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr);
    if (address->sa_family == AF_INET6 && size >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(address);
        uint8_t bytes[16];
        std::memcpy(bytes, &v6->sin6_addr, sizeof bytes);
        return fromIPv6(bytes, v6->sin6_scope_id);
    }
    return std::nullopt;
}

IPAddr IpAddress::toIPv4() const
{
    IPAddr value = 0;
    if (isV4())
        std::memcpy(&value, bytes_.data(), sizeof value);
    return value;
}

QString IpAddress::toString() const
{
    char text[INET6_ADDRSTRLEN + IF_NAMESIZE + 1] = {};
    if (isNull() || !inet_ntop(isV4() ? AF_INET : AF_INET6, bytes_.data(), text, sizeof text))
        return {};
    QString result = QString::fromLatin1(text);
    if (scopeId_) {
        char name[IF_NAMESIZE] = {};
        result += QLatin1Char('%')
            + (if_indextoname(scopeId_, name) ? QString::fromLocal8Bit(name) : QString::number(scopeId_));
    }
    return result;
}

socklen_t IpAddress::toSockaddr(sockaddr_storage &storage, uint16_t port) const
{
    std::memset(&storage, 0, sizeof storage);
    if (isV4()) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        v4->sin_addr.s_addr = toIPv4();
        return sizeof(sockaddr_in);
    }
    if (isV6()) {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        std::memcpy(&v6->sin6_addr, bytes_.data(), bytes_.size());
        v6->sin6_scope_id = scopeId_;
        return sizeof(sockaddr_in6);
    }
    return 0;
}

bool operator<(const IpAddress &a, const IpAddress &b)
{
    return std::tie(a.family_, a.bytes_, a.scopeId_) < std::tie(b.family_, b.bytes_, b.scopeId_);
}

size_t qHash(const IpAddress &address, size_t seed)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(address.bytes().data()), address.bytes().size());
    return qHashMulti(seed, int(address.family()), bytes, address.scopeId());
}

#include "resolver.h"

#include "socketerrors.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

namespace {

using HostCall = std::function<int(hostent *, char *, size_t, hostent **, int *)>;

// Runs one reentrant host-entry call, growing its buffer as it asks.
HostEntry callResolver(const HostCall &call)
{
    std::vector<char> buffer(4096);
    hostent entry{};
    hostent *result = nullptr;
    int resolverError = 0;
    int rc;
    while ((rc = call(&entry, buffer.data(), buffer.size(), &result, &resolverError)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);

    HostEntry host;
    if (rc == 0 && result) {
        host.found = true;
        host.officialName = QString::fromUtf8(result->h_name);
        for (char **alias = result->h_aliases; alias && *alias; ++alias)
            host.aliases.append(QString::fromUtf8(*alias));
        for (char **address = result->h_addr_list; address && *address; ++address)
            host.addresses.append(result->h_addrtype == AF_INET
                                      ? IpAddress::fromIPv4(*reinterpret_cast<const IPAddr *>(*address))
                                      : IpAddress::fromIPv6(*reinterpret_cast<const uint8_t(*)[16]>(*address)));
    } else if (resolverError == NETDB_INTERNAL && rc != 0) {
        host.error = socketErrorFromErrno(rc);
    } else {
        host.error = socketErrorFromResolver(result ? NO_DATA : resolverError);
    }
    return host;
}

int socketErrorFromAddrInfo(int error)
{
    switch (error) {
    case EAI_SYSTEM: return socketErrorFromErrno(errno);
    case EAI_AGAIN: return socketErrorFromResolver(TRY_AGAIN);
    case EAI_FAIL: return socketErrorFromResolver(NO_RECOVERY);
    case EAI_NODATA:
    case EAI_ADDRFAMILY: return socketErrorFromResolver(NO_DATA);
    default: return socketErrorFromResolver(HOST_NOT_FOUND);
    }
}

int systemFamily(AddressFamily family)
{
    return family == AddressFamily::V4 ? AF_INET : family == AddressFamily::V6 ? AF_INET6 : AF_UNSPEC;
}

QStringList aliasesOf(const QString &name, AddressFamily family)
{
    const QByteArray encoded = name.toUtf8();
    const auto entryOf = [&](int type) {
        return callResolver([&](hostent *entry, char *buffer, size_t size, hostent **result, int *error) {
            return gethostbyname2_r(encoded.constData(), type, entry, buffer, size, result, error);
        });
    };
    if (family == AddressFamily::V6)
        return entryOf(AF_INET6).aliases;
    const HostEntry v4 = entryOf(AF_INET);
    // A name with IPv6 addresses alone has its aliases there.
    return v4.found || family == AddressFamily::V4 ? v4.aliases : entryOf(AF_INET6).aliases;
}

// Connecting a datagram socket sends nothing; it only asks the routing table.
bool hasRoute(const IpAddress &address)
{
    sockaddr_storage to{};
    const socklen_t size = address.toSockaddr(to, 9);
    const int fd = socket(to.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool routed = ::connect(fd, reinterpret_cast<const sockaddr *>(&to), size) == 0;
    close(fd);
    return routed;
}

} // namespace

std::optional<IpAddress> parseDottedAddress(const QString &text)
{
    const in_addr_t value = inet_addr(text.toUtf8().constData());
    if (value == INADDR_NONE)
        return std::nullopt;
    return IpAddress::fromIPv4(value);
}

std::optional<IpAddress> parseAddressLiteral(const QString &text)
{
    if (const auto dotted = parseDottedAddress(text))
        return dotted;
    const auto address = IpAddress::parse(text);
    if (address && address->isV6())
        return address;
    return std::nullopt;
}

AddressFamily addressFamilyFromStored(int value)
{
    return value == 4 ? AddressFamily::V4 : value == 6 ? AddressFamily::V6 : AddressFamily::Any;
}

HostEntry lookUpTarget(const QString &target, AddressFamily family)
{
    if (const auto literal = parseAddressLiteral(target)) {
        HostEntry entry;
        entry.found = true;
        entry.officialName = target;
        entry.addresses = {*literal};
        return entry;
    }
    HostEntry entry = lookUpHost(target, family);
    std::stable_partition(entry.addresses.begin(), entry.addresses.end(), hasRoute);
    return entry;
}

HostEntry lookUpHost(const QString &name, AddressFamily family, Aliases aliases)
{
    addrinfo hints{};
    hints.ai_family = systemFamily(family);
    hints.ai_socktype = SOCK_STREAM; // one entry per address
    hints.ai_flags = AI_CANONNAME;
    addrinfo *found = nullptr;
    const int rc = getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found);
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
    HostEntry host;
    if (rc != 0) {
        host.error = socketErrorFromAddrInfo(rc);
        return host;
    }
    for (const addrinfo *entry = found; entry; entry = entry->ai_next)
        if (const auto address = IpAddress::fromSockaddr(entry->ai_addr, entry->ai_addrlen))
            host.addresses.append(*address);
    if (host.addresses.isEmpty()) {
        host.error = socketErrorFromResolver(NO_DATA);
        return host;
    }
    host.found = true;
    host.officialName = found->ai_canonname ? QString::fromUtf8(found->ai_canonname) : name;
    if (aliases == Aliases::With)
        host.aliases = aliasesOf(name, family);
    return host;
}

HostEntry lookUpAddress(const IpAddress &address)
{
    // The host-entry call rather than getnameinfo: it also gives the aliases
    // (the hosts file's, or further PTR names), and ip6.arpa for IPv6.
    const int type = address.isV4() ? AF_INET : AF_INET6;
    const socklen_t size = address.isV4() ? 4 : 16;
    return callResolver([&](hostent *entry, char *buffer, size_t room, hostent **result, int *error) {
        return gethostbyaddr_r(address.bytes().data(), size, type, entry, buffer, room, result, error);
    });
}

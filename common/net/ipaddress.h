#pragma once

#include "icmpapi.h"

#include <QHashFunctions>
#include <QString>

#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// An address of either family. IPv6 link-local addresses carry the scope
// (interface index) they were given with; an IPv4-mapped IPv6 address stays
// IPv6, as the system treats it.
class IpAddress {
public:
    enum class Family { None, V4, V6 };

    IpAddress() = default;
    static IpAddress fromIPv4(IPAddr networkOrder);
    static IpAddress fromIPv4(const uint8_t (&bytes)[4]);
    static IpAddress fromIPv6(const uint8_t (&bytes)[16], uint32_t scopeId = 0);
    // The usual text forms: dotted IPv4, IPv6 with or without brackets and
    // with a zone by name or number ("fe80::1%eth0"). Nothing for anything else.
    static std::optional<IpAddress> parse(const QString &text);
    static std::optional<IpAddress> fromSockaddr(const sockaddr *address, socklen_t size);

    Family family() const { return family_; }
    bool isNull() const { return family_ == Family::None; }
    bool isV4() const { return family_ == Family::V4; }
    bool isV6() const { return family_ == Family::V6; }
    IPAddr toIPv4() const; // network order; 0 for other families
    const std::array<uint8_t, 16> &bytes() const { return bytes_; }
    uint32_t scopeId() const { return scopeId_; }

    // Dotted IPv4, or IPv6 compressed as RFC 5952 asks, with "%zone" when scoped.
    QString toString() const;
    // The socket address with port (host order); returns its size, 0 for a null address.
    socklen_t toSockaddr(sockaddr_storage &storage, uint16_t port = 0) const;

    friend bool operator==(const IpAddress &a, const IpAddress &b)
    {
        return a.family_ == b.family_ && a.bytes_ == b.bytes_ && a.scopeId_ == b.scopeId_;
    }
    friend bool operator!=(const IpAddress &a, const IpAddress &b) { return !(a == b); }
    friend bool operator<(const IpAddress &a, const IpAddress &b);

private:
    Family family_ = Family::None;
    std::array<uint8_t, 16> bytes_{}; // IPv4 in the first four
    uint32_t scopeId_ = 0;
};

size_t qHash(const IpAddress &address, size_t seed = 0);

template <> struct std::hash<IpAddress> {
    size_t operator()(const IpAddress &address) const { return qHash(address); }
};

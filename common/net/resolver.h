#pragma once

#include "ipaddress.h"

#include <QList>
#include <QString>
#include <QStringList>

// A dotted IPv4 address as the classic inet_addr reads it (shortened forms
// included; 255.255.255.255 is its failure value, so it is not an address).
std::optional<IpAddress> parseDottedAddress(const QString &text);

// A target as typed, when it is an address: dotted IPv4 (as parseDottedAddress
// reads it) or IPv6 with or without brackets and with a zone ("fe80::1%eth0").
std::optional<IpAddress> parseAddressLiteral(const QString &text);

// Which addresses of a name a lookup returns; the values are the stored ones.
enum class AddressFamily { Any = 0, V4 = 4, V6 = 6 };
// A stored choice: 4 and 6 stand for their family, anything else for Any.
AddressFamily addressFamilyFromStored(int value);

// A host entry of the system resolver (hosts file, DNS, ... as nsswitch says).
struct HostEntry {
    bool found = false;
    int error = 0; // socket-layer code when not found
    QString officialName;
    QStringList aliases;        // in the resolver's order (CNAMEs, hosts file aliases)
    QList<IpAddress> addresses; // in the system's preference order (RFC 6724)
};

enum class Aliases { Without, With };

// Blocking lookups; they block only the calling thread. Aliases cost a second
// question to the resolver, so only the callers that show them ask.
HostEntry lookUpHost(const QString &name, AddressFamily family, Aliases aliases = Aliases::Without);
HostEntry lookUpAddress(const IpAddress &address);

// The addresses of a target as typed: an address literal stands for itself
// (whatever the family asked); a name's addresses of family come with those
// this machine has a route to first, else in the resolver's order, so a
// family that cannot be reached at all gives way to the next.
HostEntry lookUpTarget(const QString &target, AddressFamily family);

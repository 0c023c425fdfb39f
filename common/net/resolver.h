#pragma once

#include "icmpapi.h"

#include <QList>
#include <QString>
#include <QStringList>

// A dotted IPv4 address as the classic inet_addr reads it (shortened forms
// included; 255.255.255.255 is its failure value, so it is not an address).
bool parseDottedAddress(const QString &text, IPAddr &address);

// A host entry of the system resolver (hosts file, DNS, ... as nsswitch says).
struct HostEntry {
    bool found = false;
    int error = 0; // socket-layer code when not found
    QString officialName;
    QStringList aliases;     // in the resolver's order (CNAMEs, hosts file aliases)
    QList<IPAddr> addresses; // in the resolver's order
};

// Blocking lookups; they block only the calling thread.
HostEntry lookUpHost(const QString &name);
HostEntry lookUpAddress(IPAddr address);

// "%d.%d.%d.%d" of an address in network order.
QString formatAddress(IPAddr address);

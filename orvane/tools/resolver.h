#pragma once

#include "icmpapi.h"

#include <QString>

// A dotted IPv4 address as the classic inet_addr reads it (shortened forms
// included; 255.255.255.255 is its failure value, so it is not an address).
bool parseDottedAddress(const QString &text, IPAddr &address);

struct HostLookup {
    bool found = false;
    IPAddr address = 0; // the first address of the host entry
    int error = 0;      // socket-layer code when not found
};

// Blocking forward lookup through the system resolver (hosts file, DNS, ...).
HostLookup lookUpHost(const QString &name);

// "%d.%d.%d.%d" of an address in network order.
QString formatAddress(IPAddr address);

#pragma once

#include "socketlayer.h"
#include "toolrun.h"

#include <QStringList>

// "MAC address" texts of this computer's network adapters, from the kernel's
// interface list: every interface with a hardware address but loopback, in
// interface order. An adapter whose address is not six bytes reads "N/A" and
// ends the list.
QStringList adapterAddresses();

// An IPv6 address of one of this computer's adapters (loopback aside), in
// interface order, with its prefix length and scope ("global", "link", "site").
struct AdapterAddressV6 {
    IpAddress address;
    int prefixLength = 0;
    QString scope;
};
QList<AdapterAddressV6> adapterAddressesV6();

// Builds the Local Info tree (the computer's top line with its facts, a top
// line per network interface, one for default gateways and DNS servers) and
// returns the host name it read, which the Host field and the local host buffer show.
QString fillLocalInfo(ToolContext &ctx, const SocketLayerInfo &socketLayer);

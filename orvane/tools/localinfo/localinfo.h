#pragma once

#include "socketlayer.h"
#include "toolrun.h"

#include <QStringList>

// "MAC address" texts of this computer's network adapters, from the kernel's
// interface list: every interface with a hardware address but loopback, in
// interface order. An adapter whose address is not six bytes reads "N/A" and
// ends the list.
QStringList adapterAddresses();

// Builds the Local Info tree (the computer's top line with its facts, a top
// line per network interface, one for default gateways and DNS servers) and
// returns the host name it read, which the Host field and the local host buffer show.
QString fillLocalInfo(ToolContext &ctx, const SocketLayerInfo &socketLayer);

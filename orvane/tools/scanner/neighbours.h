#pragma once

#include "hardwareaddress.h"
#include "ipaddress.h"

#include <unordered_map>

// The kernel's neighbour table (ARP and neighbour discovery) of both
// families in the calling thread's network namespace: each address a
// directly attached host answered from, with its hardware address. Entries
// still being resolved or that failed are left out; interfaceIndex > 0 keeps
// that interface's alone. learntOnly keeps what the kernel learnt from the
// link, leaving out entries set by hand (which nothing bounds; the kernel's
// own garbage collection bounds the learnt ones).
std::unordered_map<IpAddress, HardwareAddress> neighbourTable(int interfaceIndex = 0, bool learntOnly = false);

#pragma once

#include "hardwareaddress.h"
#include "ipaddress.h"

#include <unordered_map>

// The kernel's neighbour table (ARP and neighbour discovery) of both
// families in the calling thread's network namespace: each address a
// directly attached host answered from, with its hardware address. Entries
// still being resolved or that failed are left out; interfaceIndex > 0 keeps
// that interface's alone. learntWithinMs >= 0 keeps only what the kernel
// learnt or confirmed that recently (or holds as reachable now): no entry
// set by hand, none gone stale.
std::unordered_map<IpAddress, HardwareAddress> neighbourTable(int interfaceIndex = 0, int learntWithinMs = -1);

#pragma once

#include <QString>

#include <cstdint>

// A 48-bit hardware (MAC) address held in the low bits of a number; 0 is none.
using HardwareAddress = uint64_t;

// "00:1b:21:0a:0b:0c"; empty for none.
QString hardwareAddressText(HardwareAddress address);

// The organisation the IEEE registered the address's block to, from Debian's
// copies of the registries (MA-S, MA-M, IAB, then MA-L: the longest block
// wins). Empty for none, for locally administered addresses and when the
// registries are not installed. The files are read once, on first use.
QString hardwareVendor(HardwareAddress address);

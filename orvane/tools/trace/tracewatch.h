#pragma once

#include "toolrun.h"

// Watches a traced route: every hop up to lastHop is probed once a round
// (the "Watch Interval" apart, all hops of a round in flight at once on one
// ICMP handle) until Stop or the rounds asked for, and the probes reach the
// page as they end, at most ten times a second. Ends with a line under top
// that says how many rounds ran and where the path first loses.
void watchRoute(ToolContext &ctx, LineId top, const IpAddress &destination, int lastHop);

// The address this computer sends from towards destination, or "".
QString sourceAddressFor(const IpAddress &destination);

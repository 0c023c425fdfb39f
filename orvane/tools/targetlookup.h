#pragma once

#include "icmpcheck.h"
#include "toolrun.h"

// Inserts the run's top line and finds the destination. A dotted address
// needs no lookup: the top line reads runningText at once. A name shows
// "Looking up %1..." until it resolves; on failure the top line becomes the
// host text with the failure report under it, and false is returned.
bool resolveTarget(ToolContext &ctx, const QString &host, const QString &runningText, LineId &top,
                   IPAddr &destination);

// The local failures of an echo tool: no ICMP handle (serviceFailure) or no
// reply buffer. The top line then shows this computer's name. False when one
// of them happened.
bool echoSessionReady(ToolContext &ctx, const EchoSession &echo, LineId top, const QString &serviceFailure);

// Packet size within what the request pattern holds, whatever was stored.
int echoRequestSize(const PingTraceOptions &options);

#pragma once

#include "echocheck.h"
#include "resolver.h"
#include "toolrun.h"

#include <functional>

// The local failures of an echo tool: no ICMP handle (serviceFailure) or no
// reply buffer. The top line then shows this computer's name. False when one
// of them happened.
bool echoSessionReady(ToolContext &ctx, const EchoSession &echo, LineId top, const QString &serviceFailure);

// The run of a tool that works on a resolved target (Ping, Trace, Daytime,
// Time, Services): the worker frame, the top line reading runningFormat with
// the target while it works, the target into the history, then work with the
// destination; then the run's end.
void runForTarget(ToolContext &ctx, const char *runningFormat,
                  const std::function<void(LineId top, const IpAddress &destination)> &work);

// An echo that could not be sent: "Error occured during send" under parent,
// with the error's lines.
void insertSendFailure(ToolContext &ctx, LineId parent, const EchoCheck &check);

enum class HostCheck {
    NoEchoService, // the top line shows this computer's name and why
    Silent,        // a failure line says who answered, if anyone
    Answers
};

// One echo with the Ping/Trace options before a tool talks to a host, so a
// host that does not answer is never asked; with "Ping First" off, none.
HostCheck checkHostAnswers(ToolContext &ctx, LineId top, const IpAddress &destination);

// An echo's answer, and an echo without one.
LineRecord replyRecord(const EchoReply &reply);
LineRecord timeoutRecord(const IpAddress &destination, int hop = 0);

// Which addresses of a target's name the tools use ("Addresses" option).
AddressFamily targetFamily(const PingTraceOptions &options);

// Packet size within what the request pattern holds, whatever was stored.
int echoRequestSize(const PingTraceOptions &options);
// The echo timeout, read at the moment of the echo.
uint32_t echoTimeoutMs(const PingTraceOptions &options);

#pragma once

#include "toolrun.h"

#include <QByteArray>

#include <cstdint>

// The Daytime and Time workers: one echo to see that the server answers,
// then one exchange with its daytime or time service.
void runDaytimeTool(ToolContext &ctx);
void runTimeTool(ToolContext &ctx);

// An RFC 868 value (seconds since 1900, as an unsigned 32-bit count) as
// seconds since 1970: plus 2085978496 modulo 2^32, so values past the 2036
// wrap of the 1900 count come out right.
qint64 secondsSince1970(uint32_t timeProtocolValue);

// The four bytes of an answer, big-endian; a short answer's missing bytes are zero.
uint32_t timeProtocolValue(const QByteArray &answer);

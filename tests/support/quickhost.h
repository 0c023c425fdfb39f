#pragma once

#include "hostrecord.h"

// A host for Vantry's tests: described after its name, checked with one echo
// of one second.
inline HostRecord quickHost(const QString &name, uint32_t interval = 10)
{
    HostRecord record;
    record.name = name;
    record.description = QStringLiteral("about ") + name;
    record.interval = interval;
    record.timeout = 1;
    record.retries = 0;
    return record;
}

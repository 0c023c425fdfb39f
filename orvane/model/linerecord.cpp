#include "linerecord.h"

const char *lineKindName(LineKind kind)
{
    static const char *const names[] = {"plain", "run",     "run-ended", "reply",    "timeout", "hop",
                                        "name",  "address", "failure",   "scan-row", "service", "dns-record"};
    return names[static_cast<int>(kind)];
}

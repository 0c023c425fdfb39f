#include "hostrecord.h"

namespace {
// clang-format off
const struct {
    HostStatus status;
    const char *text;
} kStatusTexts[] = {
    {Checking,    "Checking host..."},
    {Alive,       "Host is alive"},
    {UnknownHost, "Unknown host"},
    {NoAnswer,    "No answer from host"},
    {Degraded,    "Host is degraded"},
};
// clang-format on
} // namespace

QString statusText(HostStatus status)
{
    for (const auto &entry : kStatusTexts)
        if (entry.status == status)
            return QString::fromLatin1(entry.text);
    return QString();
}

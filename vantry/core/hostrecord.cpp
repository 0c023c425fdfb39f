#include "hostrecord.h"

#include <algorithm>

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

QString pendingText(const HostRecord &host)
{
    if (host.streak <= 0 || host.candidate == NoResult || host.candidate == host.status || host.status == Checking)
        return {};
    const char *found = host.candidate == Alive ? "Answers"
        : host.candidate == NoAnswer            ? "No answer"
        : host.candidate == Degraded            ? "Degraded"
                                                : "Unknown host";
    return QStringLiteral("%1 (%2 of %3 checks)")
        .arg(QLatin1String(found))
        .arg(host.streak)
        .arg(std::max(host.streak, host.streakNeeded));
}

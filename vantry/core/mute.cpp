#include "mute.h"

#include <QLocale>

namespace {

const QDateTime &neverEnding()
{
    static const QDateTime never(QDate(9999, 12, 31), QTime(23, 59, 59));
    return never;
}

} // namespace

QDateTime muteEnd(MuteSpan span, const QDateTime &now)
{
    switch (span) {
    case MuteSpan::OneHour: return now.addSecs(3600);
    case MuteSpan::UntilTomorrow: return QDateTime(now.date().addDays(1), QTime(8, 0));
    case MuteSpan::UntilUnmuted: return neverEnding();
    }
    return {};
}

bool mutedAt(const QDateTime &until, const QDateTime &now)
{
    return until.isValid() && now < until;
}

QString muteText(const QDateTime &until, const QDateTime &now)
{
    if (!mutedAt(until, now))
        return {};
    if (until >= neverEnding())
        return QStringLiteral("until unmuted");
    const QString time = QLocale().toString(until.time(), QLocale::ShortFormat);
    if (until.date() == now.date())
        return QStringLiteral("until %1").arg(time);
    if (until.date() == now.date().addDays(1))
        return QStringLiteral("until tomorrow %1").arg(time);
    return QStringLiteral("until %1 %2").arg(QLocale().toString(until.date(), QLocale::ShortFormat), time);
}

QString storedMute(const QDateTime &until)
{
    return until.isValid() ? until.toString(Qt::ISODateWithMs) : QString();
}

QDateTime loadedMute(const QString &stored)
{
    return stored.isEmpty() ? QDateTime() : QDateTime::fromString(stored, Qt::ISODateWithMs);
}

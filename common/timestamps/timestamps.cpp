#include "timestamps.h"

#include <QLocale>
#include <QRegularExpression>

QString localTimeText(const QDateTime &when)
{
    // The locale's long time format has the seconds; its time zone is left out.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return QLocale::system().toString(when.time(), format.trimmed());
}

QString localDateText(const QDateTime &when)
{
    return QLocale::system().toString(when.date(), QLocale::LongFormat);
}

QString formatTimeStamp(const QDateTime &when)
{
    return localTimeText(when) + QLatin1Char(' ') + QLocale::system().toString(when.date(), QLocale::ShortFormat);
}

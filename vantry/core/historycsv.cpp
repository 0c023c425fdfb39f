#include "historycsv.h"

#include <QDateTime>

namespace {

QString csvField(QString text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

const char *stateName(HostStatus status)
{
    switch (status) {
    case Alive: return "up";
    case Degraded: return "degraded";
    case NoAnswer:
    case UnknownHost: return "down";
    default: return "unknown";
    }
}

} // namespace

QByteArray historyCsv(const QString &host, const std::vector<HistorySample> &samples)
{
    QString text = QStringLiteral("time,host,status,rtt_ms\n");
    const QString name = csvField(host);
    for (const HistorySample &sample : samples)
        text += QStringLiteral("%1,%2,%3,%4\n")
                    .arg(QDateTime::fromMSecsSinceEpoch(sample.atMs, Qt::UTC).toString(Qt::ISODateWithMs), name,
                         QLatin1String(stateName(sample.status)),
                         sample.roundTripUs ? QString::number(*sample.roundTripUs / 1000.0, 'f', 3) : QString());
    return text.toUtf8();
}

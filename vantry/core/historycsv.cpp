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

QString milliseconds(const std::optional<double> &ms)
{
    return ms ? QString::number(*ms, 'f', 3) : QString();
}

} // namespace

QByteArray historyCsv(const QString &host, const std::vector<HistoryBucket> &rows)
{
    QString text = QStringLiteral(
        "time,host,period_s,checks,status,down_checks,loss_percent,rtt_min_ms,rtt_median_ms,rtt_max_ms\n");
    const QString name = csvField(host);
    for (const HistoryBucket &row : rows)
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10\n")
                    .arg(QDateTime::fromMSecsSinceEpoch(row.startMs, Qt::UTC).toString(Qt::ISODateWithMs), name,
                         QString::number(row.widthMs / 1000), QString::number(row.checks),
                         row.widthMs ? QString() : QLatin1String(stateName(row.status)), QString::number(row.failures),
                         QString::number(row.lossPercent, 'f', 1), milliseconds(row.minMs), milliseconds(row.medianMs),
                         milliseconds(row.maxMs));
    return text.toUtf8();
}

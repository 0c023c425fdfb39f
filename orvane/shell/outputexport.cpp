#include "outputexport.h"

#include "linestext.h"
#include "pagetoolview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTreeWidget>

namespace {

QJsonObject recordObject(const LineRecord &record)
{
    QJsonObject object{{QStringLiteral("kind"), QString::fromLatin1(lineKindName(record.kind))}};
    if (!record.name.isEmpty())
        object.insert(QStringLiteral("name"), record.name);
    if (!record.address.isNull())
        object.insert(QStringLiteral("address"), record.address.toString());
    if (record.roundTripUs)
        object.insert(QStringLiteral("rtt_us"), qint64(*record.roundTripUs));
    if (record.ttl >= 0)
        object.insert(QStringLiteral("ttl"), record.ttl);
    if (record.hop)
        object.insert(QStringLiteral("hop"), record.hop);
    if (record.status)
        object.insert(QStringLiteral("status"), record.status);
    return object;
}

// One CSV field: quoted when it holds a comma, a quote or a line end.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void addRows(const QTreeWidgetItem *item, int run, int depth, bool list, QString &csv)
{
    const LineRecord record = item->data(0, kRecordRole).value<LineRecord>();
    const QStringList fields{QString::number(run),
                             QString::number(depth),
                             csvField(lineText(item, list)),
                             QString::fromLatin1(lineKindName(record.kind)),
                             csvField(record.name),
                             record.address.toString(),
                             record.roundTripUs ? QString::number(*record.roundTripUs) : QString(),
                             record.ttl >= 0 ? QString::number(record.ttl) : QString(),
                             record.hop ? QString::number(record.hop) : QString(),
                             record.status ? QString::number(record.status) : QString()};
    csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        addRows(item->child(i), run, depth + 1, list, csv);
}

QJsonArray lineObjects(const QTreeWidgetItem *item, int depth, bool list)
{
    QJsonArray lines;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        lines.append(
            QJsonObject{{QStringLiteral("depth"), depth},
                        {QStringLiteral("text"), lineText(child, list)},
                        {QStringLiteral("record"), recordObject(child->data(0, kRecordRole).value<LineRecord>())}});
        for (const QJsonValue &below : lineObjects(child, depth + 1, list))
            lines.append(below);
    }
    return lines;
}

const char *const kCsvHeader = "run,depth,text,kind,name,address,rtt_us,ttl,hop,status\n";

} // namespace

ExportFormat exportFormatFor(const QString &fileName, ExportFormat chosen)
{
    const QString name = fileName.toLower();
    if (name.endsWith(QLatin1String(".csv")))
        return ExportFormat::Csv;
    if (name.endsWith(QLatin1String(".json")))
        return ExportFormat::Json;
    if (name.endsWith(QLatin1String(".txt")))
        return ExportFormat::Text;
    return chosen;
}

QByteArray exportView(QTreeWidget *view, ExportFormat format)
{
    const bool list = !view->isHeaderHidden();
    QList<QTreeWidgetItem *> tops;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        tops << view->topLevelItem(i);
    switch (format) {
    case ExportFormat::Text: return linesAsText(tops, list).toUtf8();
    case ExportFormat::Csv: {
        QString csv = QString::fromLatin1(kCsvHeader);
        for (int run = 0; run < tops.size(); ++run)
            addRows(tops[run], run + 1, 0, list, csv);
        return csv.toUtf8();
    }
    case ExportFormat::Json: break;
    }
    QJsonArray runs;
    for (const QTreeWidgetItem *top : tops)
        runs.append(QJsonObject{{QStringLiteral("text"), lineText(top, list)},
                                {QStringLiteral("record"), recordObject(top->data(0, kRecordRole).value<LineRecord>())},
                                {QStringLiteral("lines"), lineObjects(top, 1, list)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("runs"), runs}}).toJson();
}

QByteArray exportTranscript(const QString &transcript, ExportFormat format)
{
    const QString text = QString(transcript).remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    switch (format) {
    case ExportFormat::Text: return text.toUtf8();
    case ExportFormat::Csv: {
        QString csv = QStringLiteral("line,text\n");
        for (int i = 0; i < lines.size(); ++i)
            csv += QString::number(i + 1) + QLatin1Char(',') + csvField(lines[i]) + QLatin1Char('\n');
        return csv.toUtf8();
    }
    case ExportFormat::Json: break;
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("lines"), QJsonArray::fromStringList(lines)}}).toJson();
}

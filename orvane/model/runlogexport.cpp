#include "runlogexport.h"

#include "hopwatch.h"
#include "runlog.h"
#include "scanrow.h"
#include "toolpage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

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

void addRows(const LogLine &line, int run, int list, QString &csv)
{
    const LineRecord &record = line.record();
    const QStringList fields{QString::number(run),
                             QString::number(line.depth()),
                             csvField(lineText(line, list)),
                             QString::fromLatin1(lineKindName(record.kind)),
                             csvField(record.name),
                             record.address.toString(),
                             record.roundTripUs ? QString::number(*record.roundTripUs) : QString(),
                             record.ttl >= 0 ? QString::number(record.ttl) : QString(),
                             record.hop ? QString::number(record.hop) : QString(),
                             record.status ? QString::number(record.status) : QString()};
    csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int i = 0; i < line.childCount(); ++i)
        addRows(*line.child(i), run, list, csv);
}

void addLineObjects(const LogLine &line, int list, QJsonArray &lines)
{
    for (int i = 0; i < line.childCount(); ++i) {
        const LogLine &child = *line.child(i);
        lines.append(QJsonObject{{QStringLiteral("depth"), child.depth()},
                                 {QStringLiteral("text"), lineText(child, list)},
                                 {QStringLiteral("record"), recordObject(child.record())}});
        addLineObjects(child, list, lines);
    }
}

const char *const kCsvHeader = "run,depth,text,kind,name,address,rtt_us,ttl,hop,status\n";

} // namespace

QString csvField(const QString &text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    QString field = text;
    if (!field.isEmpty() && kFormulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    return QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString lineText(const LogLine &line, int listColumns)
{
    if (listColumns <= 0)
        return line.text();
    QStringList columns;
    for (int column = 0; column < listColumns; ++column)
        columns << line.text(column);
    while (columns.size() > 1 && columns.last().isEmpty()) // a note across the list, no trailing tabs
        columns.removeLast();
    return columns.join(QLatin1Char('\t'));
}

void addLinesAsText(const LogLine &line, int listColumns, QString &text)
{
    const QString indent = listColumns > 0 ? QString() : QString(2 * line.depth(), QLatin1Char(' '));
    text += indent + lineText(line, listColumns) + QLatin1Char('\n');
    for (int i = 0; i < line.childCount(); ++i)
        addLinesAsText(*line.child(i), listColumns, text);
}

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

QByteArray exportLog(const RunLog &log, ExportFormat format)
{
    const int list = log.isList() ? log.columns() : 0;
    switch (format) {
    case ExportFormat::Text: {
        QString text;
        for (int run = 0; run < log.runCount(); ++run)
            addLinesAsText(*log.run(run), list, text);
        return text.toUtf8();
    }
    case ExportFormat::Csv: {
        QString csv = QString::fromLatin1(kCsvHeader);
        for (int run = 0; run < log.runCount(); ++run)
            addRows(*log.run(run), run + 1, list, csv);
        return csv.toUtf8();
    }
    case ExportFormat::Json: break;
    }
    QJsonArray runs;
    for (int run = 0; run < log.runCount(); ++run) {
        const LogLine &top = *log.run(run);
        QJsonArray lines;
        addLineObjects(top, list, lines);
        runs.append(QJsonObject{{QStringLiteral("text"), lineText(top, list)},
                                {QStringLiteral("record"), recordObject(top.record())},
                                {QStringLiteral("lines"), lines}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("runs"), runs}}).toJson();
}

QByteArray exportPageLog(int page, const RunLog &log, ExportFormat format)
{
    return page == PageScanner ? exportScan(log, format) : exportLog(log, format);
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

QByteArray exportPageOutput(int page, const PageOutput &shown, ExportFormat format)
{
    if (shown.watch)
        return exportHopWatch(*shown.watch, format);
    if (shown.transcript)
        return exportTranscript(*shown.transcript, format);
    return shown.log ? exportPageLog(page, *shown.log, format) : QByteArray();
}

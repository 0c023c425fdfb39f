#include "scanrow.h"

#include "hardwareaddress.h"
#include "runlog.h"
#include "runstatistics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <tuple>

namespace {

ScanStatus statusOf(const LineRecord &row)
{
    return static_cast<ScanStatus>(row.status);
}

// The fields of one row, in the CSV's order.
QStringList rowFields(const LineRecord &row)
{
    return {row.address.toString(),
            row.name,
            scanStatusText(statusOf(row)),
            row.roundTripUs ? millisecondsText(*row.roundTripUs / 1000.0) : QString(),
            hardwareAddressText(row.scan.hardware),
            hardwareVendor(row.scan.hardware),
            scanFoundBy(row),
            scanChangeText(row.scan.change)};
}

const char *const kFieldNames[] = {"address", "name", "status", "rtt_ms", "mac", "vendor", "found_by", "change"};

} // namespace

bool isAnswering(ScanStatus status)
{
    return status == ScanStatus::Alive || status == ScanStatus::AliveByTcp || status == ScanStatus::AliveByRefusal;
}

bool isAnsweringRow(const LineRecord &row)
{
    return isAnswering(statusOf(row));
}

QString scanStatusText(ScanStatus status)
{
    switch (status) {
    case ScanStatus::Alive: return QStringLiteral("Host is alive");
    case ScanStatus::AliveByTcp:
    case ScanStatus::AliveByRefusal: return QStringLiteral("alive");
    case ScanStatus::Unreachable: return QStringLiteral("Destination host unreachable");
    case ScanStatus::NoAnswer: return QStringLiteral("No answer from host");
    case ScanStatus::NotAvailable: break;
    }
    return QStringLiteral("N/A");
}

QString scanRowStatusText(const LineRecord &row)
{
    const ScanStatus status = statusOf(row);
    if (status == ScanStatus::AliveByTcp || status == ScanStatus::AliveByRefusal)
        return QStringLiteral("alive (%1)").arg(scanFoundBy(row));
    const QString text = scanStatusText(status);
    if (!row.roundTripUs)
        return text;
    return QStringLiteral("%1 (%2 ms)").arg(text, millisecondsText(*row.roundTripUs / 1000.0));
}

QString scanFoundBy(const LineRecord &row)
{
    switch (statusOf(row)) {
    case ScanStatus::Alive: return QStringLiteral("echo");
    case ScanStatus::AliveByTcp: return QStringLiteral("TCP %1").arg(row.scan.port);
    case ScanStatus::AliveByRefusal: return QStringLiteral("refused %1").arg(row.scan.port);
    default: return {};
    }
}

QString scanChangeText(ScanChange change)
{
    switch (change) {
    case ScanChange::New: return QStringLiteral("new");
    case ScanChange::Gone: return QStringLiteral("gone");
    case ScanChange::Same: break;
    }
    return {};
}

QStringList scannerColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Status"),
            QStringLiteral("MAC"),  QStringLiteral("Vendor"),  QStringLiteral("Change")};
}

bool scanRowLess(const LineRecord &a, const LineRecord &b, int column)
{
    switch (column) {
    case ScanNameColumn: return QString::localeAwareCompare(a.name, b.name) < 0;
    case ScanAddressColumn: return a.address < b.address;
    case ScanStatusColumn: {
        const auto key = [](const LineRecord &row) {
            return std::make_tuple(!isAnswering(statusOf(row)), row.status, row.roundTripUs.value_or(0));
        };
        return key(a) < key(b);
    }
    case ScanMacColumn: return a.scan.hardware < b.scan.hardware;
    case ScanVendorColumn:
        return QString::localeAwareCompare(hardwareVendor(a.scan.hardware), hardwareVendor(b.scan.hardware)) < 0;
    case ScanChangeColumn: return a.scan.change < b.scan.change;
    }
    return false;
}

bool scanRowBlank(const LineRecord &row, int column)
{
    switch (column) {
    case ScanMacColumn: return row.scan.hardware == 0;
    case ScanVendorColumn: return hardwareVendor(row.scan.hardware).isEmpty();
    case ScanChangeColumn: return row.scan.change == ScanChange::Same;
    }
    return false;
}

QByteArray exportScan(const RunLog &log, ExportFormat format)
{
    if (format == ExportFormat::Text)
        return exportLog(log, format);
    QString csv;
    for (const char *name : kFieldNames)
        csv += QLatin1String(name) + QLatin1Char(name == kFieldNames[std::size(kFieldNames) - 1] ? '\n' : ',');
    QJsonArray hosts;
    for (int i = 0; i < log.runCount(); ++i) {
        const LineRecord &row = log.run(i)->record();
        if (row.kind != LineKind::ScanRow)
            continue;
        const QStringList fields = rowFields(row);
        QStringList cells;
        QJsonObject host;
        for (int field = 0; field < fields.size(); ++field) {
            cells << csvField(fields[field]);
            // A round trip is a number, or null where none was measured (never "").
            const QJsonValue roundTrip = row.roundTripUs ? QJsonValue(*row.roundTripUs / 1000.0) : QJsonValue();
            host.insert(QLatin1String(kFieldNames[field]), field == 3 ? roundTrip : QJsonValue(fields[field]));
        }
        csv += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
        hosts.append(host);
    }
    if (format == ExportFormat::Csv)
        return csv.toUtf8();
    return QJsonDocument(QJsonObject{{QStringLiteral("hosts"), hosts}}).toJson();
}

#pragma once

#include "linerecord.h"
#include "runlogexport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class RunLog;

// What the probes of one swept address found (a Scanner row's record status).
enum class ScanStatus { Alive, Unreachable, NoAnswer, NotAvailable, AliveByTcp, AliveByRefusal };

// The host is there: its echo answered, or a TCP port accepted or refused.
bool isAnswering(ScanStatus status);
bool isAnsweringRow(const LineRecord &row);
QString scanStatusText(ScanStatus status);
// A row's "Status" column: the status with the echo's round trip or the port.
QString scanRowStatusText(const LineRecord &row);
// How a row's host was found: "echo", "TCP 443", "refused 22"; empty when it was not.
QString scanFoundBy(const LineRecord &row);
// "new", "gone" or empty.
QString scanChangeText(ScanChange change);

// The Scanner list's columns.
enum ScanColumn {
    ScanNameColumn,
    ScanAddressColumn,
    ScanStatusColumn,
    ScanMacColumn,
    ScanVendorColumn,
    ScanChangeColumn
};
QStringList scannerColumns();
// Whether row a sorts before row b by a column: names and makers as text,
// addresses as addresses, hardware addresses as numbers, answering hosts
// before the others and quicker answers first.
bool scanRowLess(const LineRecord &a, const LineRecord &b, int column);
// A row with nothing in that column (no MAC, vendor or change): listed last.
bool scanRowBlank(const LineRecord &row, int column);

// The Scanner's rows as a file, one row per swept address: CSV with the
// header "address,name,status,rtt_ms,mac,vendor,found_by,change", JSON with
// the same fields per host, text as the list shows them.
QByteArray exportScan(const RunLog &log, ExportFormat format);

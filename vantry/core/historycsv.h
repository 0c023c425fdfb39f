#pragma once

#include "historystore.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A host's checks as CSV, oldest first: "time,host,status,rtt_ms", the time
// in UTC (ISO 8601 with milliseconds), the status as up, degraded, down or
// unknown, the round trip in milliseconds when it answered. A host name a
// spreadsheet would take for a formula gets a leading apostrophe.
QByteArray historyCsv(const QString &host, const std::vector<HistorySample> &samples);

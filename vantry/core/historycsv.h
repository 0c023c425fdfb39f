#pragma once

#include "historystore.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A host's history as CSV, oldest first, a row per check or per roll-up:
// "time,host,period_s,checks,status,down_checks,loss_percent,rtt_min_ms,
// rtt_median_ms,rtt_max_ms". The time is the row's start in UTC (ISO 8601
// with milliseconds), the period 0 for a single check, whose status is up,
// degraded, down or unknown; round trips in milliseconds where there were
// answers. A host name a spreadsheet would take for a formula gets a leading
// apostrophe.
QByteArray historyCsv(const QString &host, const std::vector<HistoryBucket> &rows);

#pragma once

#include "hostrecord.h"

#include <QString>

#include <vector>

// The hosts and their counts in the Prometheus text exposition format,
// version 0.0.4.
QString metricsText(const std::vector<HostRecord> &hosts, bool running);

// A label value as the format needs it: backslash, double quote and line
// feed escaped.
QString labelValue(const QString &text);

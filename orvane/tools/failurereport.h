#pragma once

#include "toolrun.h"

// The failure line under parent (image 3) and, under it, the error's detail
// lines: "Error: %d", "Code: %s", "Description: %s". The failure line's
// record is a Failure with the code unless the caller gives its own.
void insertFailureReport(ToolContext &ctx, LineId parent, const QString &failureLine, int code,
                         const std::optional<LineRecord> &record = std::nullopt);

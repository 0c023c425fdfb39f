#pragma once

#include "toolrun.h"

// The failure line under parent (image 3) and, under it, the error's detail
// lines: "Error: %d", "Code: %s", "Description: %s".
void insertFailureReport(ToolContext &ctx, LineId parent, const QString &failureLine, int code);

#pragma once

#include "toolrun.h"

#include <QString>

// The Scanner worker: sweeps the last byte of the start address (the run's
// target, "a.b.c.d") up to 255 or down to 0, one list row per address.
void runScannerTool(ToolContext &ctx);

// The row's icon for a sweep result.
int scannerIcon(bool statusChecked, const QString &status, bool nameFound);

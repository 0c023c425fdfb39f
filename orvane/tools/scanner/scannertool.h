#pragma once

#include "scanrow.h"
#include "toolrun.h"

// The Scanner worker: sweeps the last byte of the start address (the run's
// target, "a.b.c.d") up to 255 or down to 0, one list row per address; a
// target "a.b.c.d-e" sweeps the last byte between d and e. Up to "Addresses
// at once" addresses are examined together (one at a time is a width of 1).
void runScannerTool(ToolContext &ctx);

// The row's icon for a sweep result.
int scannerIcon(bool statusChecked, ScanStatus status, bool nameFound);

#pragma once

#include "toolrun.h"

#include <QString>

// The Scanner worker: sweeps the last byte of the start address (the run's
// target, "a.b.c.d") up to 255 or down to 0, one list row per address; a
// target "a.b.c.d-e" sweeps the last byte between d and e.
void runScannerTool(ToolContext &ctx);

// What the echoes of one address found.
enum class ScanStatus { Alive, Unreachable, NoAnswer, NotAvailable };
QString scanStatusText(ScanStatus status);

// The row's icon for a sweep result.
int scannerIcon(bool statusChecked, ScanStatus status, bool nameFound);

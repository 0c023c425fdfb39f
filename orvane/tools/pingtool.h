#pragma once

#include "runstatistics.h"
#include "toolrun.h"

// The Ping worker: echoes to the target, one branch per answer, and at the
// end (also after Stop) a line that sums the run up.
void runPingTool(ToolContext &ctx);

// "Sent %d, received %d, lost %d (%d%%); RTT min/avg/max/mdev %s/%s/%s/%s ms"
// of a run's echoes, times as millisecondsText gives them ("-" where nothing
// was answered).
QString pingSummary(const RunStatistics &echoes);

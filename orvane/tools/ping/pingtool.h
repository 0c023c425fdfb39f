#pragma once

#include "runstatistics.h"
#include "toolrun.h"

// What a ping's start asks beyond its target: echoes this far apart (from one
// echo's start to the next's; 0 sends the next as soon as one has ended).
struct PingRequest {
    int intervalMs = 0;
};

// The Ping worker: echoes to the target, one branch per answer, and at the
// end (also after Stop) a line that sums the run up.
void runPingTool(ToolContext &ctx);

// "Sent %d, received %d, lost %d (%d%%); RTT min/avg/max/mdev %s/%s/%s/%s ms"
// of a run's echoes, times as millisecondsText gives them ("-" where nothing
// was answered); a run that lasted a minute or more goes on with its loss
// over the last 1, 10 and 60 minutes it lasted: "; loss over the last 1 min
// 0.0%, 10 min 2.5%".
QString pingSummary(const RunStatistics &echoes, const RecentLoss &recent = {});

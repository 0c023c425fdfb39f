#pragma once

#include "toolrun.h"

// What a trace's start asks beyond its target: watch the route once it is
// known, for watchRounds rounds (0: until Stop).
struct TraceRequest {
    bool watch = false;
    int watchRounds = 0;
};

// The Trace worker: echoes with a growing TTL, one line per hop that answers.
void runTraceTool(ToolContext &ctx);

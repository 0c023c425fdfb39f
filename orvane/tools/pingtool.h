#pragma once

#include "toolrun.h"

// The Ping worker: echoes to the target, one branch per answer.
void runPingTool(ToolContext &ctx);

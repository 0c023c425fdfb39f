#pragma once

#include "toolrun.h"

// The Trace worker: echoes with a growing TTL, one line per hop that answers.
void runTraceTool(ToolContext &ctx);

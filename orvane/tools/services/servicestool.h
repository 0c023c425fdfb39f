#pragma once

#include "toolrun.h"

// The Services worker: one echo to see that the host answers, then each
// service of the list, "Yes" or "No" with why.
void runServicesTool(ToolContext &ctx);

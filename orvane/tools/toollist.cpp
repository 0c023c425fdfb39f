#include "toolentry.h"

// Each tool's folder gives its entry.
#define ORVANE_DECLARE_ENTRY(name) ToolEntry describe##name();
ORVANE_TOOLS(ORVANE_DECLARE_ENTRY)
#undef ORVANE_DECLARE_ENTRY

const std::vector<ToolEntry> &toolEntries()
{
#define ORVANE_ENTRY(name) describe##name(),
    static const std::vector<ToolEntry> entries = {ORVANE_TOOLS(ORVANE_ENTRY)};
#undef ORVANE_ENTRY
    return entries;
}

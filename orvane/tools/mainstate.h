#pragma once

#include "toolpage.h"
#include "toolrun.h"

// The run-time state the main window owns and its workers read. Shared with
// the workers so that a run outliving a closed window never reads freed memory.
struct MainState {
    OptionValues options;
    ToolState tools[PageCount];
};

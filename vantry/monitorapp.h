#pragma once

#include "mainframe.h"

// Vantry from start to Exit: one instance per user, the socket layer, the
// settings' names, then the hidden main frame with its tray icon.
class CMonitorApp {
public:
    int run(MonitorOptions options = {});
};

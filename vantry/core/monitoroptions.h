#pragma once

#include "checkrule.h"
#include "monitor.h"

#include <QString>

// What the Settings dialog sets, stored in section "Options" beside the hosts.
struct MonitorSettings {
    enum AlarmMode { EveryFailedCheck = 0, WhenAHostStops = 1, NeverSound = 2 };
    int alarmMode = EveryFailedCheck;                     // "Alarm Mode": absent or unknown = 0
    bool notifications = true;                            // "Notifications": absent = on
    int metricsPort = 0;                                  // "Metrics Port": 0 or absent = no endpoint; else 1024-65535
    QString metricsAddress = QStringLiteral("127.0.0.1"); // "Metrics Address"
    CheckRule rule;                                       // its five values; a new install gets CheckRule::newInstall()

    static constexpr int kDefaultMetricsPort = 9273;
    static constexpr int kMinMetricsPort = 1024;
    static constexpr int kMaxMetricsPort = 65535;
};

MonitorSettings loadMonitorSettings(HostStore &store);
void saveMonitorSettings(HostStore &store, const MonitorSettings &settings);

// Whether a finished check sounds the alarm in a mode: every failed check;
// only a check that finds a host newly failing (its status was something
// else, or it was behind its parent until now); or never. Never for a host
// behind a parent that is down.
bool alarmSounds(int alarmMode, const HostResult &result);

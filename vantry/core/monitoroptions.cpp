#include "monitoroptions.h"

namespace {

const QString kAlarmMode = QStringLiteral("Options/Alarm Mode");
const QString kNotifications = QStringLiteral("Options/Notifications");
const QString kMetricsPort = QStringLiteral("Options/Metrics Port");
const QString kMetricsAddress = QStringLiteral("Options/Metrics Address");

} // namespace

MonitorSettings loadMonitorSettings(HostStore &store)
{
    const QList<QVariant> stored = store.readValues({kAlarmMode, kNotifications, kMetricsPort, kMetricsAddress});
    const auto number = [](const QVariant &value, int absent) {
        bool ok = false;
        const int read = value.toInt(&ok);
        return ok ? read : absent;
    };
    MonitorSettings settings;
    const int mode = number(stored[0], MonitorSettings::EveryFailedCheck);
    if (mode >= MonitorSettings::EveryFailedCheck && mode <= MonitorSettings::NeverSound)
        settings.alarmMode = mode;
    settings.notifications = number(stored[1], 1) != 0;
    const int port = number(stored[2], 0);
    if (port >= MonitorSettings::kMinMetricsPort && port <= MonitorSettings::kMaxMetricsPort)
        settings.metricsPort = port;
    const QString address = stored[3].toString().trimmed();
    if (!address.isEmpty())
        settings.metricsAddress = address;
    settings.rule = loadCheckRule(store);
    return settings;
}

void saveMonitorSettings(HostStore &store, const MonitorSettings &settings)
{
    store.writeValues({{kAlarmMode, settings.alarmMode},
                       {kNotifications, settings.notifications ? 1 : 0},
                       {kMetricsPort, settings.metricsPort},
                       {kMetricsAddress, settings.metricsAddress}});
    saveCheckRule(store, settings.rule);
}

bool alarmSounds(int alarmMode, const HostResult &result)
{
    // The reported status decides: a check that did not change it yet stays
    // quiet. A host behind its down parent leaves the sound to the parent.
    if (result.after == Alive || alarmMode == MonitorSettings::NeverSound || !result.behindParent.isEmpty())
        return false;
    return alarmMode == MonitorSettings::EveryFailedCheck || result.before != result.after
        || !result.leftBehind.isEmpty();
}

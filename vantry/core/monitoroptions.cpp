#include "monitoroptions.h"

namespace {

const QString kAlarmMode = QStringLiteral("Options/Alarm Mode");
const QString kNotifications = QStringLiteral("Options/Notifications");
const QString kMetricsPort = QStringLiteral("Options/Metrics Port");
const QString kMetricsAddress = QStringLiteral("Options/Metrics Address");

} // namespace

MonitorSettings loadMonitorSettings(HostStore &store)
{
    MonitorSettings settings;
    std::vector<StoredNumber> numbers{{kAlarmMode, 0}, {kNotifications, 1}, {kMetricsPort, 0}};
    store.readNumbers(numbers);
    const int mode = numbers[0].value;
    settings.alarmMode = mode >= MonitorSettings::EveryFailedCheck && mode <= MonitorSettings::NeverSound
        ? mode
        : MonitorSettings::EveryFailedCheck;
    settings.notifications = numbers[1].value != 0;
    const int port = numbers[2].value;
    settings.metricsPort =
        port >= MonitorSettings::kMinMetricsPort && port <= MonitorSettings::kMaxMetricsPort ? port : 0;
    const QString address = store.readText(kMetricsAddress).trimmed();
    if (!address.isEmpty())
        settings.metricsAddress = address;
    return settings;
}

void saveMonitorSettings(HostStore &store, const MonitorSettings &settings)
{
    store.writeNumbers({{kAlarmMode, settings.alarmMode},
                        {kNotifications, settings.notifications ? 1 : 0},
                        {kMetricsPort, settings.metricsPort}});
    store.writeText(kMetricsAddress, settings.metricsAddress);
}

bool alarmSounds(int alarmMode, const HostResult &result)
{
    if (result.after == Alive || alarmMode == MonitorSettings::NeverSound)
        return false;
    return alarmMode == MonitorSettings::EveryFailedCheck || result.before != result.after;
}

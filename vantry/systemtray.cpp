#include "systemtray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

namespace {

const char *iconFile(int id)
{
    switch (id) {
    case kStoppedIcon: return ":/images/vantry/stopped.svg";
    case kAlarmIcon: return ":/images/vantry/alarm.svg";
    case kDegradedIcon: return ":/images/vantry/degraded.svg";
    default: return ":/images/vantry/monitor.svg";
    }
}

// Where a StatusNotifier watcher runs, Qt hands the icon to it; those hosts
// report a click as activation and never a double click.
bool statusNotifierHost()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

} // namespace

QIcon trayIcon(int id)
{
    // Pixels, not a theme name: the notification area gets the picture itself.
    return QIcon(QString::fromLatin1(iconFile(id)));
}

CSystemTray::CSystemTray(QObject *parent) : QObject(parent)
{
    connect(&icon_, &QSystemTrayIcon::activated, this, &CSystemTray::activated);
}

void CSystemTray::Create(QMenu *menu)
{
    icon_.setContextMenu(menu);
    icon_.show();
    // Without a notification area Vantry would run unseen: say so once (where
    // the desktop started it, standard error goes to the journal). The icon
    // shows by itself when an area appears.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        std::fprintf(stderr,
                     "Vantry is running, but this desktop shows no notification area, so its icon is not "
                     "visible. It appears as soon as a notification area (system tray) does.\n");
}

void CSystemTray::SetIcon(int iconId)
{
    iconId_ = iconId;
    icon_.setIcon(trayIcon(iconId));
    emit iconChanged();
}

QIcon CSystemTray::GetIcon() const
{
    return trayIcon(iconId_);
}

void CSystemTray::SetTooltipText(const QString &text)
{
    icon_.setToolTip(text);
}

void CSystemTray::RemoveIcon()
{
    icon_.hide();
}

void CSystemTray::activated(QSystemTrayIcon::ActivationReason reason)
{
    // Asked each time: the desktop's panel may have come or gone since start-up.
    if (reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && statusNotifierHost()))
        // Queued: the command opens a modal window, and the desktop's call
        // that reported the click must get its answer first.
        QMetaObject::invokeMethod(this, &CSystemTray::defaultCommand, Qt::QueuedConnection);
}

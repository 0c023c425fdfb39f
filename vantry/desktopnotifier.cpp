#include "desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kMostRemembered = 100; // closed notices the service never reported
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent) : QObject(parent), bus_(bus)
{
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
}

void DesktopNotifier::show(const ChangeNotice &notice)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Vantry") << 0u << QStringLiteral("org.quorvel.Vantry") << notice.summary << notice.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open Details")}
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("org.quorvel.Vantry")}} << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, host = notice.host] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            return; // no service: nothing is shown, nothing breaks
        if (shown_.size() >= kMostRemembered)
            shown_.clear();
        shown_.insert(reply.value(), host);
    });
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    const auto host = shown_.constFind(id);
    if (host != shown_.constEnd() && action == QLatin1String("default"))
        emit hostChosen(*host);
}

void DesktopNotifier::closed(uint id, uint)
{
    shown_.remove(id);
}

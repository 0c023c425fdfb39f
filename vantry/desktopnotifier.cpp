#include "desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kMostRemembered = 100; // closed notices the service never reported
const QString kMuteAction = QStringLiteral("mute-hour");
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
    // A notice about one host offers to quiet that host for an hour.
    QStringList actions{QStringLiteral("default"), QStringLiteral("Details")};
    if (notice.single)
        actions << kMuteAction << QStringLiteral("Mute 1 hour");
    // A flapping host keeps one bubble: its newer notice replaces the older.
    const uint replaces = notice.single ? lastShown_.value(notice.host, 0) : 0;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("org.quorvel.Vantry")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(notice.critical ? 2 : 1))},
                            {QStringLiteral("category"), notice.category}};
    call << QStringLiteral("Vantry") << replaces << QStringLiteral("org.quorvel.Vantry") << notice.summary
         << notice.body << actions << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, host = notice.host, single = notice.single] {
                watcher->deleteLater();
                const QDBusPendingReply<uint> reply = *watcher;
                if (reply.isError())
                    return; // no service: nothing is shown, nothing breaks
                if (shown_.size() >= kMostRemembered)
                    shown_.clear();
                shown_.insert(reply.value(), host);
                if (single)
                    lastShown_.insert(host, reply.value());
            });
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    const auto host = shown_.constFind(id);
    if (host == shown_.constEnd())
        return;
    if (action == QLatin1String("default"))
        emit hostChosen(*host);
    else if (action == kMuteAction)
        emit muteChosen(*host);
}

void DesktopNotifier::closed(uint id, uint)
{
    shown_.remove(id);
}

#pragma once

#include "changenotices.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

// Shows notices through the desktop's notification service
// (org.freedesktop.Notifications). Calls never wait: where no service runs,
// a notice is simply not shown.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    void show(const ChangeNotice &notice);

signals:
    // The user chose a notice's default action: open this host's details.
    void hostChosen(const QString &host);
    // The user chose "Mute 1 hour" on a notice about this host.
    void muteChosen(const QString &host);

private slots:
    void actionInvoked(uint id, const QString &action);
    void closed(uint id, uint reason);

private:
    QDBusConnection bus_;
    QHash<uint, QString> shown_;     // notice id -> the host its action opens
    QHash<QString, uint> lastShown_; // host -> its latest notice, which the next one replaces
};

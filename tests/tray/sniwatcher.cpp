// A notification-area host for the tray tests: the StatusNotifier watcher a
// desktop runs, on the test's private session bus. It keeps the items that
// register and forgets those whose owner leaves the bus.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

class Watcher : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit Watcher(QObject *parent) : QDBusAbstractAdaptor(parent)
    {
        owners_.setConnection(QDBusConnection::sessionBus());
        owners_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&owners_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &service) {
            owners_.removeWatchedService(service);
            for (const QString &item : items_.filter(service))
                if (items_.removeOne(item))
                    emit StatusNotifierItemUnregistered(item);
        });
    }
    QStringList items() const { return items_; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        // An item gives its bus name, or only its object path.
        const QString item = service.startsWith(QLatin1Char('/')) ? message.service() + service : service;
        if (items_.contains(item))
            return;
        items_ << item;
        owners_.addWatchedService(message.service());
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &item);
    void StatusNotifierItemUnregistered(const QString &item);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
    QDBusServiceWatcher owners_;
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QObject root;
    new Watcher(&root);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &root)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
        return 1;
    return QCoreApplication::exec();
}

#include "sniwatcher.moc"

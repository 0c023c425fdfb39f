// Vantry as the desktop sees it: the real program under Xvfb, its icon handed
// to a StatusNotifier host on a private session bus, and read and clicked over
// D-Bus as a panel does.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenu = QStringLiteral("com.canonical.dbusmenu");

struct MenuEntry {
    int id = 0;
    QString label; // "" for a separator
    bool enabled = true;
};

// The first line a helper prints (the bus address, the display number).
QString firstLine(QProcess &process)
{
    if (!process.waitForStarted(5000))
        return QString();
    for (int waited = 0; !process.canReadLine() && waited < 100; ++waited)
        process.waitForReadyRead(100);
    return QString::fromLatin1(process.readLine()).trimmed();
}

// An icon's pixel arrays, a(iiay): every size's pixels in a row.
QByteArray readPixmaps(const QDBusArgument &argument)
{
    QByteArray all;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> bytes;
        argument.endStructure();
        all += bytes;
    }
    argument.endArray();
    return all;
}

} // namespace

class VantryTrayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        QVERIFY(QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        display_.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QString displayNumber = firstLine(display_);
        QVERIFY2(!displayNumber.isEmpty(), "Xvfb did not start");
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        busAddress_ = firstLine(bus_);
        QVERIFY2(!busAddress_.isEmpty(), "dbus-daemon did not start");

        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + displayNumber);
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("HOME"), home_.path());
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        environment_.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));

        watcher_.setProcessEnvironment(environment_);
        watcher_.start(QStringLiteral(SNIWATCHER_PATH), QStringList());
        QVERIFY(watcher_.waitForStarted());
        connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress_, "test"));
        QVERIFY(connection_->isConnected());
        QTRY_VERIFY(connection_->interface()->isServiceRegistered(kWatcher));
    }

    void cleanupTestCase()
    {
        for (QProcess *process : {&vantry_, &watcher_, &bus_, &display_}) {
            process->kill();
            process->waitForFinished();
        }
    }

    void iconShowsTheRunStateAndTheMenu()
    {
        startVantry(vantry_);
        QTRY_COMPARE(items().size(), 1);
        QCOMPARE(itemProperty("Id").toString(), "Vantry");
        QCOMPARE(tooltip(), "Vantry is started");
        const QByteArray startedPicture = picture();
        QVERIFY(!startedPicture.isEmpty());
        QCOMPARE(menuLabels(),
                 (QStringList{"_About...", "", "_Stop", "_Details...", "Se_ttings...", "_Mute", "", "E_xit"}));

        click(QStringLiteral("_Stop"));
        QTRY_COMPARE(tooltip(), "Vantry is stoped");
        QTRY_VERIFY(picture() != startedPicture);
        QTRY_VERIFY(menuLabels().contains("_Start"));

        click(QStringLiteral("_Start"));
        QTRY_COMPARE(tooltip(), "Vantry is started");
        QTRY_COMPARE(picture(), startedPicture);
    }

    // With no notification area at all (no watcher on its bus, no X tray)
    // it says so once on standard error, and runs on.
    void noNotificationAreaIsSaidOnce()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = environment_;
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path()); // a store, and so an instance, of its own
        QProcess hidden;
        hidden.setProcessEnvironment(environment);
        hidden.start(QStringLiteral(VANTRY_PATH), QStringList());
        QVERIFY(hidden.waitForStarted());
        QByteArray said;
        QTRY_VERIFY2((said += hidden.readAllStandardError()).contains("shows no notification area"), said.constData());
        QTest::qWait(300);
        QCOMPARE(hidden.state(), QProcess::Running);
        said += hidden.readAllStandardError();
        QCOMPARE(said.count("shows no notification area"), 1);
        hidden.terminate();
        QVERIFY(hidden.waitForFinished(10000));
    }

    void activationOpensDetailsOnce()
    {
        QCOMPARE(items().size(), 1);
        item().call(QStringLiteral("Activate"), 0, 0);
        QTRY_VERIFY(!entry(QStringLiteral("_Details...")).enabled);
        // Asking again while it is open does nothing.
        item().call(QStringLiteral("Activate"), 0, 0);
        QTest::qWait(200);
        QCOMPARE(vantry_.state(), QProcess::Running);
    }

    void secondInstanceLeavesOneIcon_data()
    {
        QTest::addColumn<QString>("runtimeFolder"); // "-": as the first; empty: none
        QTest::newRow("same runtime folder") << "-";
        QTest::newRow("another runtime folder") << QDir::tempPath() + QStringLiteral("/vantry-other-runtime");
        QTest::newRow("no runtime folder") << "";
    }
    void secondInstanceLeavesOneIcon()
    {
        QFETCH(QString, runtimeFolder);
        QProcess second;
        if (runtimeFolder != QLatin1String("-")) {
            QProcessEnvironment environment = environment_;
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            if (!runtimeFolder.isEmpty()) {
                QDir().mkpath(runtimeFolder);
                QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
            }
            second.setProcessEnvironment(environment);
            second.setProcessChannelMode(QProcess::ForwardedChannels);
            second.start(QStringLiteral(VANTRY_PATH), QStringList());
            QVERIFY(second.waitForStarted());
        } else {
            startVantry(second);
        }
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QTest::qWait(300);
        QCOMPARE(items().size(), 1);
    }

    void exitRemovesTheIcon()
    {
        // With a dialog open, Exit still ends the program at once.
        click(QStringLiteral("E_xit"));
        QVERIFY(vantry_.waitForFinished(10000));
        QCOMPARE(vantry_.exitStatus(), QProcess::NormalExit);
        QTRY_COMPARE(items().size(), 0);
    }

    void aKilledInstanceDoesNotBlockTheNext()
    {
        QProcess killed;
        startVantry(killed);
        QTRY_COMPARE(items().size(), 1);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QTRY_COMPARE(items().size(), 0);

        startVantry(vantry_);
        QTRY_COMPARE(items().size(), 1);
        click(QStringLiteral("E_xit"));
        QVERIFY(vantry_.waitForFinished(10000));
    }

private:
    void startVantry(QProcess &process)
    {
        process.setProcessEnvironment(environment_);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(VANTRY_PATH), QStringList());
        QVERIFY(process.waitForStarted());
    }

    QStringList items()
    {
        QDBusInterface watcher(kWatcher, "/StatusNotifierWatcher", kWatcher, *connection_);
        return watcher.property("RegisteredStatusNotifierItems").toStringList();
    }

    QDBusInterface item() { return QDBusInterface(items().value(0), "/StatusNotifierItem", kItem, *connection_); }

    QVariant itemProperty(const char *name)
    {
        QDBusInterface properties(items().value(0), "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                                  *connection_);
        const QDBusReply<QDBusVariant> reply = properties.call("Get", kItem, QString::fromLatin1(name));
        return reply.value().variant();
    }

    // The tooltip's title: (icon name, icon pixmaps, title, text).
    QString tooltip()
    {
        const QDBusArgument argument = itemProperty("ToolTip").value<QDBusArgument>();
        QString iconName, title, text;
        argument.beginStructure();
        argument >> iconName;
        readPixmaps(argument);
        argument >> title >> text;
        argument.endStructure();
        return title.isEmpty() ? text : title;
    }

    // The icon's pixels, every size in a row.
    QByteArray picture() { return readPixmaps(itemProperty("IconPixmap").value<QDBusArgument>()); }

    QList<MenuEntry> menu()
    {
        const QString path = itemProperty("Menu").value<QDBusObjectPath>().path();
        QDBusInterface dbusMenu(items().value(0), path, kMenu, *connection_);
        dbusMenu.call("AboutToShow", 0); // the menu is about to open: its texts are set now
        const QDBusMessage reply = dbusMenu.call("GetLayout", 0, -1, QStringList());
        QList<MenuEntry> entries;
        if (reply.arguments().size() < 2)
            return entries;
        // (revision, (id, properties, children))
        const QDBusArgument root = reply.arguments().at(1).value<QDBusArgument>();
        int id = 0;
        QVariantMap properties;
        root.beginStructure();
        root >> id >> properties;
        root.beginArray();
        while (!root.atEnd()) {
            QDBusVariant child;
            root >> child;
            const QDBusArgument node = child.variant().value<QDBusArgument>();
            MenuEntry entry;
            node.beginStructure();
            node >> entry.id >> properties;
            node.endStructure();
            entry.label = properties.value("label").toString();
            entry.enabled = properties.value("enabled", true).toBool();
            entries << entry;
        }
        root.endArray();
        root.endStructure();
        return entries;
    }

    QStringList menuLabels()
    {
        QStringList labels;
        for (const MenuEntry &entry : menu())
            labels << entry.label;
        return labels;
    }

    MenuEntry entry(const QString &label)
    {
        for (const MenuEntry &entry : menu())
            if (entry.label == label)
                return entry;
        return MenuEntry{-1, QString(), false};
    }

    void click(const QString &label)
    {
        const MenuEntry target = entry(label);
        QVERIFY2(target.id >= 0, qPrintable(label));
        const QString path = itemProperty("Menu").value<QDBusObjectPath>().path();
        QDBusInterface dbusMenu(items().value(0), path, kMenu, *connection_);
        dbusMenu.call("Event", target.id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u);
    }

    QTemporaryDir home_;
    QProcess display_;
    QProcess bus_;
    QProcess watcher_;
    QProcess vantry_;
    QString busAddress_;
    QProcessEnvironment environment_;
    std::unique_ptr<QDBusConnection> connection_;
};

QTEST_GUILESS_MAIN(VantryTrayTest)
#include "vantry_tray_test.moc"

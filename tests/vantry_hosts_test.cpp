// Vantry's host table, its settings and the Add Host and Edit Host dialogs.
#include "hostcheck.h"
#include "hostdialog.h"
#include "hoststore.h"
#include "hosttable.h"
#include "messagecatcher.h"
#include "monitor.h"
#include "monitordriver.h"
#include "numberfield.h"
#include "singleinstance.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

namespace {

HostRecord host(const QString &name, uint32_t interval = 10, uint32_t timeout = 5, uint32_t retries = 3)
{
    HostRecord record;
    record.name = name;
    record.description = name + QStringLiteral(" description");
    record.interval = interval;
    record.timeout = timeout;
    record.retries = retries;
    return record;
}

// Opens the dialog, lets fill change its fields, presses OK and tells what
// happened: the messages shown, and whether the dialog is still open.
template <typename Dialog>
QStringList pressOk(Dialog &dialog, const std::function<void(Dialog &)> &fill, bool &stillOpen)
{
    dialog.show();
    fill(dialog);
    MessageCatcher catcher;
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::qWait(50);
    stillOpen = dialog.isVisible();
    return catcher.texts;
}

} // namespace

class VantryHostsTest : public QObject {
    Q_OBJECT
private slots:
    void emptyStoreListsNothingAndRuns()
    {
        MonitorDriver driver;
        HostStore store;
        QVERIFY(store.load().hosts.empty());
        QVERIFY(store.load().running);
    }

    // A damaged file gives what can be read; the first write keeps all of
    // it (and the damaged copy), whatever that write is about.
    void damagedFileKeepsItsReadableHostsThroughAWrite_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("run state") << 0;
        QTest::newRow("added host") << 1;
        QTest::newRow("window numbers") << 2;
    }
    void damagedFileKeepsItsReadableHostsThroughAWrite()
    {
        QFETCH(int, write);
        MonitorDriver driver;
        driver.storeHosts({host("one"), host("two"), host("three")}, 0);
        {
            QFile file(driver.settingsPath());
            QVERIFY(file.open(QIODevice::Append));
            file.write("[List\nHost Width=99\n");
        }
        HostStore store;
        QCOMPARE(int(store.load().hosts.size()), 3);
        if (write == 0)
            store.saveRunning(true);
        else if (write == 1)
            store.saveAdded(4, 4, host("four"));
        else
            store.writeNumbers({{QStringLiteral("Window/Show State"), 1}});
        QVERIFY(QFileInfo::exists(driver.settingsPath() + QStringLiteral(".bad")));

        HostStore restarted;
        const StoredMonitor loaded = restarted.load();
        QStringList names;
        for (const HostRecord &record : loaded.hosts)
            names << record.name;
        QCOMPARE(names,
                 write == 1 ? QStringList({"one", "two", "three", "four"}) : QStringList({"one", "two", "three"}));
        QCOMPARE(loaded.hosts[1].description, QStringLiteral("two description"));
        QCOMPARE(loaded.running, write == 0);
    }

    void removalRenumbersTheStoredHosts()
    {
        MonitorDriver driver;
        HostStore store;
        const QList<HostRecord> hosts{host("one"), host("two", 20, 6, 1), host("three", 30, 7, 2)};
        for (int slot = 0; slot < hosts.size(); ++slot)
            store.saveAdded(slot + 1, slot + 1, hosts[slot]);
        store.saveRunning(false);

        store.rewriteHosts({hosts[0], hosts[2]});

        const auto settings = driver.settings();
        settings->beginGroup("Options");
        QCOMPARE(settings->value("Host Number").toInt(), 2);
        QCOMPARE(settings->value("Host 1 Name").toString(), "one");
        QCOMPARE(settings->value("Host 2 Name").toString(), "three");
        QCOMPARE(settings->value("Host 2 Description").toString(), "three description");
        QCOMPARE(settings->value("Host 2 Interval").toInt(), 30);
        QCOMPARE(settings->value("Host 2 Timeout").toInt(), 7);
        QCOMPARE(settings->value("Host 2 Retries").toInt(), 2);
        for (const char *field : {"Name", "Description", "Interval", "Timeout", "Retries"})
            QVERIFY(!settings->contains(QStringLiteral("Host 3 %1").arg(field)));
        // The run state survives a removal.
        QCOMPARE(settings->value("Program Status").toInt(), 0);
    }

    void editWritesAllButTheName()
    {
        MonitorDriver driver;
        HostStore store;
        store.saveAdded(1, 1, host("one"));
        HostRecord edited = host("renamed", 60, 20, 5);
        edited.description = "  spaced  ";
        store.saveEdited(1, edited);
        const std::vector<HostRecord> loaded = store.load().hosts;
        QCOMPARE(loaded.size(), size_t(1));
        QCOMPARE(loaded[0].name, "one");
        QCOMPARE(loaded[0].description, "  spaced  ");
        QCOMPARE(loaded[0].interval, 60u);
        QCOMPARE(loaded[0].timeout, 20u);
        QCOMPARE(loaded[0].retries, 5u);
        QCOMPARE(loaded[0].status, NoResult);
    }

    void storedValuesAreBroughtIntoRange_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");
        QTest::newRow("interval 0") << "Interval" << QVariant(0) << QVariant(1);
        QTest::newRow("interval 361") << "Interval" << QVariant(361) << QVariant(360);
        QTest::newRow("interval missing") << "Interval" << QVariant() << QVariant(1);
        QTest::newRow("timeout 0") << "Timeout" << QVariant(0) << QVariant(1);
        QTest::newRow("timeout 21") << "Timeout" << QVariant(21) << QVariant(20);
        QTest::newRow("retries 6") << "Retries" << QVariant(6) << QVariant(5);
        QTest::newRow("retries negative") << "Retries" << QVariant(-1) << QVariant(0);
        QTest::newRow("name too long") << "Name" << QVariant(QString(100, 'n')) << QVariant(QString(80, 'n'));
        QTest::newRow("description too long")
            << "Description" << QVariant(QString(81, 'd')) << QVariant(QString(80, 'd'));
    }
    void storedValuesAreBroughtIntoRange()
    {
        QFETCH(QString, value);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        MonitorDriver driver;
        driver.storeHosts({host("one")});
        const QString key = QStringLiteral("Options/Host 1 %1").arg(value);
        if (stored.isValid())
            driver.settings()->setValue(key, stored);
        else
            driver.settings()->remove(key);

        const HostRecord record = HostStore().load().hosts.at(0);
        const QVariant got = value == "Name" ? QVariant(record.name)
            : value == "Description"         ? QVariant(record.description)
            : value == "Interval"            ? QVariant(int(record.interval))
            : value == "Timeout"             ? QVariant(int(record.timeout))
                                             : QVariant(int(record.retries));
        QCOMPARE(got, loaded);
    }

    void hostNumberAboveTheTableIsCut()
    {
        MonitorDriver driver;
        QList<HostRecord> hosts;
        for (int number = 1; number <= 120; ++number)
            hosts << host(QStringLiteral("host%1").arg(number));
        driver.storeHosts(hosts);
        const std::vector<HostRecord> loaded = HostStore().load().hosts;
        QCOMPARE(loaded.size(), size_t(kMaxHosts));
        QCOMPARE(loaded.back().name, "host100");
    }

    void handEditedStoreLoadsWithoutHarm()
    {
        MonitorDriver driver;
        driver.storeHosts({host("same"), host("SAME")});
        driver.settings()->setValue("Options/Host Number", 4); // host 3 and 4 never written
        const StoredMonitor stored = HostStore().load();
        const std::vector<HostRecord> &loaded = stored.hosts;
        QCOMPARE(loaded.size(), size_t(2)); // a name's later entries are set aside
        QCOMPARE(stored.duplicates, QStringList({"SAME", ""}));
        QCOMPARE(loaded[1].name, QString());
        QCOMPARE(loaded[1].interval, 1u);
    }

    void tableRefusesDuplicatesAndAHundredAndFirst()
    {
        HostTable table;
        table.append(host("Server"));
        QVERIFY(table.contains("server"));
        QVERIFY(table.contains("SERVER"));
        QVERIFY(!table.contains("server2"));
        for (int number = 2; number <= 101; ++number)
            table.append(host(QStringLiteral("h%1").arg(number)));
        QCOMPARE(table.count(), kMaxHosts);
        QVERIFY(!table.contains("h101"));
    }

    // A lock another Vantry holds ends a second start; a lock that cannot be
    // made at all (no folder can be made there) is no other Vantry.
    void instanceLockTellsAnotherFromNone()
    {
        MonitorDriver driver;
        {
            const SingleInstance first;
            QCOMPARE(first.state(), SingleInstance::Acquired);
            QCOMPARE(SingleInstance().state(), SingleInstance::HeldByAnother);
        }
        const QString folder = QFileInfo(driver.settingsPath()).path();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(SingleInstance().state(), SingleInstance::Unavailable);
        QVERIFY(blocker.remove());
    }

    // A 101st host is refused by the monitor itself, and nothing stored changes.
    void monitorRefusesAHundredAndFirst()
    {
        MonitorDriver driver;
        QList<HostRecord> hundred;
        for (int number = 1; number <= kMaxHosts; ++number)
            hundred.append(host(QStringLiteral("h%1").arg(number)));
        driver.storeHosts(hundred, 0);
        QFile file(driver.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        Monitor monitor;
        QVERIFY(monitor.load());
        QCOMPARE(monitor.add(host(QStringLiteral("extra"))), Monitor::AddResult::Full);
        QCOMPARE(monitor.table().count(), kMaxHosts);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // Hosts past the limit in the file are named once and kept there as
    // they are, after the table's hosts, through removals and additions.
    void hostsPastTheLimitStayInTheFile()
    {
        MonitorDriver driver;
        QList<HostRecord> stored;
        for (int number = 1; number <= kMaxHosts + 3; ++number)
            stored.append(host(QStringLiteral("h%1").arg(number)));
        driver.storeHosts(stored, 0);
        driver.settings()->setValue("Options/Host 102 Description", "kept as it was");

        MessageCatcher catcher;
        QVERIFY(driver.open());
        QTRY_COMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts.first().contains(QLatin1String("h101, h102, h103")), qPrintable(catcher.texts.first()));
        Monitor &monitor = driver.frame().monitor();
        QCOMPARE(monitor.table().count(), kMaxHosts);

        monitor.remove({monitor.table().host(0).id});
        auto settings = driver.settings();
        QCOMPARE(settings->value("Options/Host Number").toInt(), kMaxHosts + 2);
        QCOMPARE(settings->value("Options/Host 99 Name").toString(), QStringLiteral("h100"));
        QCOMPARE(settings->value("Options/Host 100 Name").toString(), QStringLiteral("h101"));
        QCOMPARE(settings->value("Options/Host 101 Description").toString(), QStringLiteral("kept as it was"));
        QCOMPARE(settings->value("Options/Host 102 Name").toString(), QStringLiteral("h103"));

        QCOMPARE(monitor.add(host(QStringLiteral("new"))), Monitor::AddResult::Added);
        settings = driver.settings();
        QCOMPARE(settings->value("Options/Host Number").toInt(), kMaxHosts + 3);
        QCOMPARE(settings->value("Options/Host 100 Name").toString(), QStringLiteral("new"));
        QCOMPARE(settings->value("Options/Host 101 Name").toString(), QStringLiteral("h101"));
        QCOMPARE(settings->value("Options/Host 103 Name").toString(), QStringLiteral("h103"));
        QVERIFY(driver.close());
    }

    // A name stored twice (the file edited by hand) is watched once, as its
    // first entry says; the later entry is named and kept in the file, and
    // the table's numbering and the file's agree.
    void duplicateHostWatchedOnce()
    {
        MonitorDriver driver;
        HostRecord again = host(QStringLiteral("srv"));
        again.description = QStringLiteral("the second entry");
        driver.storeHosts(
            {host(QStringLiteral("srv")), host(QStringLiteral("other")), again, host(QStringLiteral("last"))}, 0);
        MessageCatcher catcher;
        QVERIFY(driver.open());
        QTRY_COMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts.first().contains(QLatin1String("more than once")), qPrintable(catcher.texts.first()));
        QVERIFY2(catcher.texts.first().endsWith(QLatin1String(": srv.")), qPrintable(catcher.texts.first()));
        Monitor &monitor = driver.frame().monitor();
        QCOMPARE(monitor.table().count(), 3);
        QCOMPARE(monitor.table().host(2).name, QStringLiteral("last"));
        auto settings = driver.settings();
        QCOMPARE(settings->value("Options/Host 3 Name").toString(), QStringLiteral("last"));
        QCOMPARE(settings->value("Options/Host 4 Name").toString(), QStringLiteral("srv"));
        QCOMPARE(settings->value("Options/Host 4 Description").toString(), QStringLiteral("the second entry"));
        HostRecord edited = monitor.table().host(2);
        edited.description = QStringLiteral("edited");
        QVERIFY(monitor.edit(edited.id, edited));
        settings = driver.settings();
        QCOMPARE(settings->value("Options/Host 3 Description").toString(), QStringLiteral("edited"));
        QCOMPARE(settings->value("Options/Host 4 Description").toString(), QStringLiteral("the second entry"));
        QVERIFY(driver.close());
    }

    void checkResultIsWrittenOnlyToItsOwnRecord_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("sinceChanged");
        QTest::newRow("first result") << int(NoResult) << int(Alive) << "" << true << true;
        QTest::newRow("same result") << int(Alive) << int(Alive) << "" << true << false;
        QTest::newRow("new result") << int(Alive) << int(NoAnswer) << "" << true << true;
        QTest::newRow("overlapping checks") << int(Checking) << int(UnknownHost) << "" << true << false;
        QTest::newRow("host removed") << int(Alive) << int(NoAnswer) << "remove" << false << false;
        QTest::newRow("record reset") << int(Alive) << int(NoAnswer) << "reset" << false << false;
    }
    void checkResultIsWrittenOnlyToItsOwnRecord()
    {
        QFETCH(int, before);
        QFETCH(int, result);
        QFETCH(QString, meanwhile);
        QFETCH(bool, written);
        QFETCH(bool, sinceChanged);
        HostTable table;
        HostRecord watched = host("watched");
        watched.status = HostStatus(before);
        const QDateTime then(QDate(2026, 12, 1), QTime(9, 0)), started = then.addDays(1), now = started.addSecs(5);
        watched.since = then;
        table.setHosts({host("first"), watched});

        const auto request = table.beginCheck(table.host(1).id, started);
        QVERIFY(request);
        QCOMPARE(table.host(1).status, Checking);
        QCOMPARE(table.host(1).checkStarted, started);
        if (meanwhile == "remove")
            table.setHosts({host("first"), host("other")});
        if (meanwhile == "reset") {
            HostRecord reset = watched;
            reset.status = NoResult;
            table.setHosts({host("first"), reset});
        }
        const HostRecord untouched = table.host(1);

        HostCheckOutcome outcome;
        outcome.status = HostStatus(result);
        QCOMPARE(table.finishCheck(*request, outcome, now).has_value(), written);
        const HostRecord after = table.host(1);
        if (!written) {
            QCOMPARE(after.status, untouched.status);
            QCOMPARE(after.since, untouched.since);
            return;
        }
        QCOMPARE(after.status, HostStatus(result));
        QCOMPARE(after.since, sinceChanged ? now : then);
    }

    // The record keeps what notices and metrics need: the outage's start
    // until the host answers again, and every check counted.
    void recordKeepsItsOutageAndCounts()
    {
        HostTable table;
        table.setHosts({host("watched")});
        const HostId id = table.host(0).id;
        const QDateTime start(QDate(2026, 12, 1), QTime(9, 0));
        const auto check = [&](HostStatus found, int minute) {
            const auto request = table.beginCheck(id, start.addSecs(60 * minute));
            HostCheckOutcome outcome;
            outcome.status = found;
            outcome.sent = 1;
            if (found == Alive)
                outcome.answeredUs = {900};
            return table.finishCheck(*request, outcome, start.addSecs(60 * minute));
        };
        QCOMPARE(check(Alive, 0)->outageStarted, QDateTime());
        QCOMPARE(check(NoAnswer, 1)->after, NoAnswer);
        QCOMPARE(check(UnknownHost, 2)->after, UnknownHost);
        QCOMPARE(table.host(0).outageStarted, start.addSecs(60));
        const auto back = check(Alive, 7);
        QCOMPARE(back->outageStarted, start.addSecs(60));
        QCOMPARE(table.host(0).outageStarted, QDateTime());
        QCOMPARE(table.host(0).counts.checks, 4u);
        QCOMPARE(table.host(0).counts.failures, 2u);
        QCOMPARE(table.host(0).counts.probesReceived, 2u);

        table.remove({id});
        QVERIFY(!table.find(id));
        QVERIFY(!table.beginCheck(id, start));
    }

    // A parent names another host and never closes a loop: the dialog offers
    // only hosts not reached through the one edited, and a stored loop, a
    // parent of its own or one that is gone is forgotten.
    void parentsNeverLoop()
    {
        HostTable table;
        HostRecord b = host("b"), c = host("c"), loopX = host("x"), loopY = host("y"), self = host("self"),
                   lost = host("lost");
        b.parent = "A"; // letter case ignored
        c.parent = "b";
        loopX.parent = "y";
        loopY.parent = "x";
        self.parent = "self";
        lost.parent = "nowhere";
        table.setHosts({host("a"), b, c, loopX, loopY, self, lost});
        QCOMPARE(table.host(1).parent, "A");
        QCOMPARE(table.host(2).parent, "b");
        QCOMPARE(int(table.host(3).parent.isEmpty()) + int(table.host(4).parent.isEmpty()), 1);
        QVERIFY(table.host(5).parent.isEmpty());
        QVERIFY(table.host(6).parent.isEmpty());
        const QStringList everyone{"a", "b", "c", "x", "y", "self", "lost"};
        QCOMPARE(table.parentChoices(0), everyone);
        QCOMPARE(table.parentChoices(table.host(0).id), (QStringList{"x", "y", "self", "lost"}));
        QCOMPARE(table.parentChoices(table.host(2).id), (QStringList{"a", "b", "x", "y", "self", "lost"}));

        HostRecord edited = table.host(0);
        edited.parent = "c"; // c is reached through a: refused
        table.changeSettings(edited.id, edited);
        QVERIFY(table.host(0).parent.isEmpty());
        table.remove({table.host(0).id});
        QVERIFY(table.host(0).parent.isEmpty()); // b's parent is gone
        QCOMPARE(table.host(1).parent, "b");

        MonitorDriver driver;
        HostStore store;
        store.saveAdded(1, 1, host("router"));
        store.saveAdded(2, 2, b);
        HostRecord behind = host("srv");
        behind.parent = "router";
        store.saveEdited(2, behind);
        QCOMPARE(driver.settings()->value("Options/Host 2 Parent").toString(), "router");
        QCOMPARE(store.load().hosts.at(1).parent, "router");
        behind.parent.clear();
        store.saveEdited(2, behind);
        QVERIFY(!driver.settings()->contains("Options/Host 2 Parent"));
    }

    // Down while its parent is down, a host is behind it for the whole
    // outage, and answering again says so once more; down before its
    // parent was last found well, the outage is its own; down since, but
    // judged before the parent's verdict came in, it is behind it after all.
    void behindAParentThatIsDown()
    {
        HostTable table;
        HostRecord srv = host("srv");
        srv.parent = "router";
        table.setHosts({host("router"), srv});
        QDateTime now = QDateTime::currentDateTime();
        const auto check = [&](int slot, HostStatus found) {
            now = now.addSecs(1);
            const auto request = table.beginCheck(table.host(slot).id, now);
            HostCheckOutcome outcome;
            outcome.status = found;
            return table.finishCheck(*request, outcome, now);
        };
        QVERIFY(check(1, Alive)->behindParent.isEmpty());
        QCOMPARE(check(0, NoAnswer)->after, NoAnswer);
        QCOMPARE(check(1, NoAnswer)->behindParent, "router");
        QCOMPARE(table.host(1).behindParent, "router");
        table.beginCheck(table.host(0).id, now); // the parent being checked is still down
        QCOMPARE(check(1, UnknownHost)->behindParent, "router");
        QCOMPARE(check(0, Alive)->after, Alive);
        QCOMPARE(check(1, Alive)->behindParent, "router");
        QVERIFY(table.host(1).behindParent.isEmpty());

        // The parent answers again while the host does not: its own outage now, said once.
        QCOMPARE(check(0, NoAnswer)->after, NoAnswer);
        QCOMPARE(check(1, NoAnswer)->behindParent, "router");
        QCOMPARE(check(0, Alive)->after, Alive);
        const auto own = check(1, NoAnswer);
        QCOMPARE(own->leftBehind, "router");
        QVERIFY(own->behindParent.isEmpty());
        QVERIFY(check(1, NoAnswer)->leftBehind.isEmpty());
        QCOMPARE(check(1, Alive)->behindParent, QString());

        QVERIFY(check(1, NoAnswer)->behindParent.isEmpty());
        QCOMPARE(check(0, Alive)->after, Alive);
        QVERIFY(check(0, NoAnswer)->nowBehind.isEmpty());
        QVERIFY(check(1, NoAnswer)->behindParent.isEmpty());
        QCOMPARE(check(1, Alive)->after, Alive);
        QCOMPARE(check(0, Alive)->after, Alive);

        // Both stop answering in one round and the host's check ends first.
        QVERIFY(check(1, NoAnswer)->behindParent.isEmpty());
        QCOMPARE(check(0, NoAnswer)->nowBehind, QStringList{"srv"});
        QCOMPARE(table.host(1).behindParent, "router");
        QCOMPARE(check(1, NoAnswer)->behindParent, "router");
    }

    // With two checks before an alert, the first failing check is shown as
    // waiting, and the outage dates from it once the second confirms it.
    void outageDatesFromItsFirstFailedCheck()
    {
        HostTable table;
        table.setHosts({host("srv")});
        CheckRule rule;
        rule.checksBeforeAlert = 2;
        table.setCheckRule(rule);
        const QDateTime start = QDateTime::currentDateTime();
        int minute = 0;
        const auto check = [&](HostStatus found) {
            const QDateTime at = start.addSecs(60 * ++minute);
            const auto request = table.beginCheck(table.host(0).id, at);
            HostCheckOutcome outcome;
            outcome.status = found;
            return table.finishCheck(*request, outcome, at);
        };
        QCOMPARE(check(Alive)->after, Alive);
        QCOMPARE(check(NoAnswer)->after, Alive);
        QCOMPARE(pendingText(table.host(0)), QStringLiteral("No answer (1 of 2 checks)"));
        const auto confirmed = check(NoAnswer);
        QCOMPARE(confirmed->after, NoAnswer);
        QCOMPARE(confirmed->outageStarted, start.addSecs(120));
        QCOMPARE(table.host(0).since, start.addSecs(120));
        QVERIFY(pendingText(table.host(0)).isEmpty());
        QCOMPARE(check(Alive)->outageStarted, start.addSecs(120)); // "Back after" counts from there
    }

    // Edit Host offers the hosts it may be reached via, the stored one chosen.
    void dialogChoosesTheParent()
    {
        MonitorDriver driver;
        HostRecord listed = host("srv");
        listed.parent = "ROUTER";
        CEditHostDlg dialog(listed, {"router", "switch"});
        QCOMPARE(dialog.parentBox()->currentText(), "router");
        bool open = true;
        pressOk<CEditHostDlg>(
            dialog, [](CEditHostDlg &d) { d.parentBox()->setCurrentIndex(2); }, open);
        QVERIFY(!open);
        QCOMPARE(dialog.values().parent, "switch");
        CAddHostDlg add({"router"});
        add.hostField()->setText("new");
        pressOk<CAddHostDlg>(
            add, [](CAddHostDlg &) {}, open);
        QCOMPARE(add.values().parent, QString());
    }

    // A host's own Degraded thresholds take the rule's place for its checks only.
    void ownThresholdsOverTheRule()
    {
        HostTable table;
        HostRecord own = host("own");
        own.degradedLossPercent = 60;
        table.setHosts({own, host("plain")});
        CheckRule rule;
        rule.echoesPerCheck = 2;
        table.setCheckRule(rule);
        const QDateTime now = QDateTime::currentDateTime();
        const auto mine = table.beginCheck(table.host(0).id, now);
        const auto theirs = table.beginCheck(table.host(1).id, now);
        QCOMPARE(mine->rule.degradedLossPercent, 60);
        QCOMPARE(mine->rule.degradedRttMs, rule.degradedRttMs);
        QCOMPARE(theirs->rule.degradedLossPercent, rule.degradedLossPercent);
        const std::vector<std::optional<uint32_t>> halfLost{900, std::nullopt};
        QCOMPARE(measureEchoes(halfLost, mine->rule).status, Alive);
        QCOMPARE(measureEchoes(halfLost, theirs->rule).status, Degraded);
    }

    void addHostStripsBlanksAndRefusesAnEmptyName()
    {
        MonitorDriver driver;
        CAddHostDlg dialog({});
        QCOMPARE(dialog.windowTitle(), "Add Host");
        QCOMPARE(dialog.intervalField()->edit()->text(), "10");
        QCOMPARE(dialog.timeoutField()->edit()->text(), "5");
        QCOMPARE(dialog.retriesField()->edit()->text(), "3");
        bool open = false;
        QStringList messages = pressOk<CAddHostDlg>(
            dialog, [](CAddHostDlg &d) { d.hostField()->setText("   \t "); }, open);
        QCOMPARE(messages, QStringList{"Vantry|Unrecognized host data!"});
        QVERIFY(open);
        QCOMPARE(dialog.focusWidget(), dialog.hostField());

        messages = pressOk<CAddHostDlg>(
            dialog,
            [](CAddHostDlg &d) {
                d.hostField()->setText("  srv.example  ");
                d.descriptionField()->setText("  kept as typed ");
            },
            open);
        QVERIFY(messages.isEmpty());
        QVERIFY(!open);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.values().name.trimmed(), "srv.example");
        QVERIFY(!dialog.values().name.startsWith(' '));
        QCOMPARE(dialog.values().description, "  kept as typed ");
    }

    void numbersOutOfRangeAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval 0") << "interval"
                                    << "0"
                                    << "Please enter an integer between 1 and 360.";
        QTest::newRow("interval 361") << "interval"
                                      << "361"
                                      << "Please enter an integer between 1 and 360.";
        QTest::newRow("timeout 21") << "timeout"
                                    << "21"
                                    << "Please enter an integer between 1 and 20.";
        QTest::newRow("retries 6") << "retries"
                                   << "6"
                                   << "Please enter an integer between 0 and 5.";
        QTest::newRow("retries empty") << "retries"
                                       << ""
                                       << "Please enter an integer between 0 and 5.";
    }
    void numbersOutOfRangeAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MonitorDriver driver;
        HostRecord listed = host("listed");
        CEditHostDlg dialog(listed, {});
        NumberField *number = field == "interval" ? dialog.intervalField()
            : field == "timeout"                  ? dialog.timeoutField()
                                                  : dialog.retriesField();
        bool open = false;
        const QStringList messages = pressOk<CEditHostDlg>(
            dialog, [&](CEditHostDlg &) { number->edit()->setText(typed); }, open);
        QCOMPARE(messages, QStringList{"Vantry|" + message});
        QVERIFY(open);
        QCOMPARE(dialog.focusWidget(), number->edit());
    }

    void editHostKeepsTheNameOutOfReach()
    {
        MonitorDriver driver;
        CEditHostDlg dialog(host("listed", 42, 9, 4), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), "Edit Host");
        QCOMPARE(dialog.hostField()->text(), "listed");
        QVERIFY(dialog.hostField()->isReadOnly());
        QCOMPARE(dialog.intervalField()->edit()->text(), "42");
        // Tab goes round the fields without ever landing on the name.
        for (int press = 0; press < 12; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != dialog.hostField());
        }
        // The arrow keys step within the range.
        dialog.retriesField()->edit()->setFocus();
        QTest::keyClick(dialog.retriesField()->edit(), Qt::Key_Up);
        QTest::keyClick(dialog.retriesField()->edit(), Qt::Key_Up);
        QCOMPARE(dialog.retriesField()->edit()->text(), "5");
    }
};

QTEST_MAIN(VantryHostsTest)
#include "vantry_hosts_test.moc"

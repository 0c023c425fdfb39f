// The settings store on its own, and through the window across restarts.

#include "optiontable.h"
#include "windowdriver.h"
#include "responseview.h"

#include <QApplication>
#include <QtTest>
#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

// The store as a hand (or an older run) left it.
void store(const QString &path, const QList<std::pair<QString, QVariant>> &values)
{
    QSettings file(path, QSettings::IniFormat);
    for (const auto &[name, value] : values)
        file.setValue(name, value);
}

struct Loaded {
    WindowSettings window;
    OptionValues options;
    HistoryLists history;
};

std::unique_ptr<Loaded> load()
{
    auto loaded = std::make_unique<Loaded>();
    SettingsStore(pageHistoryNames()).LoadSettings(loaded->window, loaded->options, loaded->history);
    return loaded;
}

QStringList numberedTexts(const QString &format, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << format.arg(i);
    return texts;
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    WindowDriver driver; // owns the private settings folder
    QString path() const { return driver.settingsPath(); }

private slots:
    void init() { QFile::remove(path()); }

    void firstStartGivesDefaults()
    {
        const auto loaded = load();
        const OptionValues &options = loaded->options;
        QCOMPARE(options.pingTrace.packetsToSend.load(), 5);
        QCOMPARE(options.pingTrace.pingTimeout.load(), 5);
        QCOMPARE(options.pingTrace.packetSize.load(), 32);
        QCOMPARE(options.pingTrace.numberOfHops.load(), 30);
        QVERIFY(options.whois.autodetect);
        QCOMPARE(options.whois.servers, defaultWhoisServers());
        QCOMPARE(options.whois.servers.size(), 7);
        QCOMPARE(options.whois.server, defaultWhoisServers().first());
        QCOMPARE(options.whois.port, 43);
        QVERIFY(options.scanner.ascending);
        QVERIFY(options.scanner.enabled); // a new install checks whether hosts answer
        QCOMPARE(options.scanner.timeout.load(), 5);
        QCOMPARE(options.scanner.retries.load(), 0);
        // A new install gets the newer options' defaults (an older file: see below).
        QCOMPARE(options.scanner.parallel.load(), 256);
        QVERIFY(options.scanner.tcpFallback);
        QCOMPARE(options.scanner.tcpPorts, (QList<uint16_t>{22, 80, 443, 445, 3389}));
        QCOMPARE(options.pingTrace.traceParallel.load(), 16);
        QCOMPARE(options.pingTrace.timeProtocol.load(), int(TimeNtp)); // RFC 868 servers are rare
        QCOMPARE(options.services.services.size(), 14);
        QCOMPARE(options.services.services.first(), (ServiceEntry{"7", "TCP", "Echo"}));
        QCOMPARE(options.services.services.last(), (ServiceEntry{"194", "TCP", "IRC"}));
        QCOMPARE(loaded->window.selectedTab, 0);
        QCOMPARE(loaded->window.nameWidth, 180);
        QCOMPARE(loaded->window.addressWidth, 120);
        QCOMPARE(loaded->window.statusWidth, 180);
        for (const QStringList &list : loaded->history.lists)
            QVERIFY(list.isEmpty());
    }

    // Options added later: a new install gets their "Use Default" value, a
    // file written before they existed keeps the older behaviour.
    void newerOptionsFollowTheFile_data()
    {
        QTest::addColumn<QVariantList>("stored"); // Scanner Parallel, Trace Parallel; none: no file at all
        QTest::addColumn<int>("scannerParallel");
        QTest::addColumn<int>("traceParallel");
        QTest::newRow("no file: a new install") << QVariantList() << 256 << 16;
        QTest::newRow("a file without the keys") << QVariantList{QVariant(), QVariant()} << 1 << 1;
        QTest::newRow("the keys stored") << QVariantList{7, 3} << 7 << 3;
    }
    void newerOptionsFollowTheFile()
    {
        QFETCH(QVariantList, stored);
        QFETCH(int, scannerParallel);
        QFETCH(int, traceParallel);
        if (!stored.isEmpty()) {
            store(path(), {{"Options/Packets to Send", 4}});
            if (stored[0].isValid())
                store(path(), {{"Options/Scanner Parallel", stored[0]}, {"Options/Trace Parallel", stored[1]}});
        }
        const auto loaded = load();
        QCOMPARE(loaded->options.scanner.parallel.load(), scannerParallel);
        QCOMPARE(loaded->options.pingTrace.traceParallel.load(), traceParallel);
        SettingsStore(pageHistoryNames()).SaveSettings(loaded->window, loaded->options, loaded->history);
        QSettings saved(path(), QSettings::IniFormat);
        QCOMPARE(saved.value("Options/Scanner Parallel").toInt(), scannerParallel);
        QCOMPARE(saved.value("Options/Trace Parallel").toInt(), traceParallel);
    }

    // Every option of the table: a stored value comes back, and one out of
    // range is pulled in or means absent, as the table says.
    void everyOptionOfTheTable_data()
    {
        QTest::addColumn<QString>("key");
        for (const OptionDeclaration &declared : optionTable())
            QTest::newRow(declared.key) << QString::fromLatin1(declared.key);
    }
    void everyOptionOfTheTable()
    {
        QFETCH(QString, key);
        const OptionDeclaration &declared = option(key.toLatin1().constData());
        const QString stored = QStringLiteral("Options/") + key;
        const int value = declared.maximum != declared.absent ? declared.maximum : declared.minimum;
        store(path(), {{stored, value}});
        auto loaded = load();
        QCOMPARE(declared.get(loaded->options), value);
        SettingsStore(pageHistoryNames()).SaveSettings(loaded->window, loaded->options, loaded->history);
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value(stored).toInt(), value);

        store(path(), {{stored, declared.maximum + 1}});
        QCOMPARE(declared.get(load()->options), declared.clamped ? declared.maximum : declared.absent);
        store(path(), {{stored, "not a number"}});
        QCOMPARE(declared.get(load()->options), declared.absent);
    }

    void everyValueRoundTrips()
    {
        Loaded saved;
        saved.window = {201, 99, 150, 3, QRect(10, 20, 500, 300), 7};
        OptionValues &options = saved.options;
        options.pingTrace.packetsToSend = 50;
        options.pingTrace.pingTimeout = 1;
        options.pingTrace.packetSize = 512;
        options.pingTrace.numberOfHops = 100;
        options.whois = {false, {"whois.one.test", "whois.two.test"}, "whois.two.test", 4343};
        options.scanner.ascending = false;
        options.scanner.enabled = true;
        options.scanner.timeout = 30;
        options.scanner.retries = 5;
        options.scanner.parallel = 255;
        options.pingTrace.traceParallel = 32;
        options.services.services = {{"7", "UDP", "Echo, datagram"}, {"65535", "TCP", "Highest port"}};
        options.whois.rdapServers = {QStringLiteral(".test http://198.18.3.2:8080/"),
                                     QStringLiteral("* https://r.test/")};
        for (int page : {PagePing, PageTrace, PageLookup, PageFinger, PageWhois, PageDaytime, PageTime, PageServices})
            saved.history.lists[page] = numberedTexts(QStringLiteral("target %1 of page ") + QString::number(page), 30);
        SettingsStore(pageHistoryNames()).SaveSettings(saved.window, saved.options, saved.history);

        const auto loaded = load();
        QCOMPARE(loaded->window.showState, 3);
        QCOMPARE(loaded->window.normalRect, QRect(10, 20, 500, 300));
        QCOMPARE(loaded->window.selectedTab, 7);
        QCOMPARE(loaded->window.nameWidth, 201);
        QCOMPARE(loaded->window.addressWidth, 99);
        QCOMPARE(loaded->window.statusWidth, 150);
        QCOMPARE(loaded->options.pingTrace.packetsToSend.load(), 50);
        QCOMPARE(loaded->options.pingTrace.pingTimeout.load(), 1);
        QCOMPARE(loaded->options.pingTrace.packetSize.load(), 512);
        QCOMPARE(loaded->options.pingTrace.numberOfHops.load(), 100);
        QCOMPARE(loaded->options.whois.autodetect, false);
        QCOMPARE(loaded->options.whois.servers, options.whois.servers);
        QCOMPARE(loaded->options.whois.server, options.whois.server);
        QCOMPARE(loaded->options.whois.rdapServers, options.whois.rdapServers);
        QCOMPARE(loaded->options.whois.port, 4343);
        QCOMPARE(loaded->options.scanner.ascending.load(), false);
        QCOMPARE(loaded->options.scanner.enabled.load(), true);
        QCOMPARE(loaded->options.scanner.timeout.load(), 30);
        QCOMPARE(loaded->options.scanner.retries.load(), 5);
        QCOMPARE(loaded->options.scanner.parallel.load(), 255);
        QCOMPARE(loaded->options.pingTrace.traceParallel.load(), 32);
        QCOMPARE(loaded->options.services.services, options.services.services);
        for (int page = 0; page < PageCount; ++page)
            QCOMPARE(loaded->history.lists[page], saved.history.lists[page]);

        // The stored names are the documented ones.
        QSettings file(path(), QSettings::IniFormat);
        QCOMPARE(file.value("Options/Packets to Send").toInt(), 50);
        QCOMPARE(file.value("Options/Service 2 Port").toString(), QStringLiteral("65535"));
        QCOMPARE(file.value("Hosts/Services Host 30").toString(), saved.history.lists[PageServices].last());
        QCOMPARE(file.value("Servers/Daytime Server 1").toString(), saved.history.lists[PageDaytime].first());
        QCOMPARE(file.value("Window/Right Position").toInt(), 510);
    }

    void historyStopsAtThirtyOrAtAGap_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("30 and a stray 31st")
            << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}
            << 30;
        QTest::newRow("1, 2 and 4") << QList<int>{1, 2, 4} << 2;
        QTest::newRow("none") << QList<int>{} << 0;
    }
    void historyStopsAtThirtyOrAtAGap()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, loaded);
        QList<std::pair<QString, QVariant>> values;
        for (int i : stored)
            values.append({QStringLiteral("Servers/Time Server %1").arg(i), QStringLiteral("time%1.test").arg(i)});
        values.append({QStringLiteral("Servers/Daytime Server 1"), QString()}); // empty ends a list too
        store(path(), values);
        const auto history = load()->history;
        QCOMPARE(history.lists[PageTime], numberedTexts(QStringLiteral("time%1.test"), loaded));
        QVERIFY(history.lists[PageDaytime].isEmpty());
    }

    void serverCountZeroMeansDefaults()
    {
        store(path(), {{"Options/Server Count", 0}, {"Options/Server 1", "whois.mine.test"}});
        QCOMPARE(load()->options.whois.servers, defaultWhoisServers());
    }

    // Counts larger than the entries stored load only what exists, and a
    // save writes exactly the current lists: stale entries go.
    void countsBeyondTheEntriesAndStaleEntries()
    {
        store(path(),
              {{"Options/Service Count", 99999},
               {"Options/Service 1 Port", "7"},
               {"Options/Service 1 Protocol", "UDP"},
               {"Options/Service 1 Description", "Echo"},
               {"Options/Service 5000 Port", "1"},
               {"Options/Server Count", 2},
               {"Options/Server 1", "whois.one.test"},
               {"Options/Server 2", "whois.two.test"},
               {"Options/Server 40", "whois.stale.test"}});
        const auto loaded = load();
        QCOMPARE(loaded->options.services.services.size(), 1);
        QCOMPARE(loaded->options.services.services.first().description, QStringLiteral("Echo"));
        loaded->options.whois.servers.removeLast();
        SettingsStore(pageHistoryNames()).SaveSettings(loaded->window, loaded->options, loaded->history);
        QSettings saved(path(), QSettings::IniFormat);
        saved.beginGroup(QStringLiteral("Options"));
        QCOMPARE(saved.value("Service Count").toInt(), 1);
        QCOMPARE(saved.value("Server Count").toInt(), 1);
        QStringList numbered = saved.childKeys().filter(QRegularExpression(QStringLiteral("^Serv(er|ice) \\d+")));
        numbered.sort();
        QCOMPARE(numbered, (QStringList{"Server 1", "Service 1 Description", "Service 1 Port", "Service 1 Protocol"}));
    }

    // Values no running program writes, as a hand may: clamped or defaulted.
    void valuesOutOfRange()
    {
        QList<std::pair<QString, QVariant>> values = {
            {"Options/Packets to Send", 999}, {"Options/Ping Timeout", 0},
            {"Options/Packet Size", -4},      {"Options/Number of Hops", "many"},
            {"Options/Port", 70000},          {"Options/Autodetect", 7},
            {"Options/Retries", 9},           {"Window/Selected Tab", 12},
            {"Window/Show State", 9},         {"Options/Server Count", 80},
            {"Options/Service Count", 150},   {"Hosts/Ping Host 1", QString(300, 'p')},
        };
        for (int i = 1; i <= 80; ++i)
            values.append({QStringLiteral("Options/Server %1").arg(i), QStringLiteral("whois%1.test").arg(i)});
        for (int i = 1; i <= 150; ++i) {
            values.append({QStringLiteral("Options/Service %1 Port").arg(i), QStringLiteral("1234567890")});
            values.append({QStringLiteral("Options/Service %1 Protocol").arg(i), QStringLiteral("sctp")});
            values.append({QStringLiteral("Options/Service %1 Description").arg(i), QString(200, 'd')});
        }
        store(path(), values);

        const auto loaded = load();
        QCOMPARE(loaded->options.pingTrace.packetsToSend.load(), 50);
        QCOMPARE(loaded->options.pingTrace.pingTimeout.load(), 1);
        QCOMPARE(loaded->options.pingTrace.packetSize.load(), 8);
        QCOMPARE(loaded->options.pingTrace.numberOfHops.load(), 30);
        QCOMPARE(loaded->options.whois.port, 43);
        QCOMPARE(loaded->options.whois.autodetect, true);
        QCOMPARE(loaded->options.scanner.retries.load(), 5);
        QCOMPARE(loaded->window.selectedTab, 0);
        QCOMPARE(loaded->window.showState, 1);
        QCOMPARE(loaded->options.whois.servers.size(), 50);
        QCOMPARE(loaded->options.services.services.size(), 100);
        QCOMPARE(loaded->options.services.services.first(), (ServiceEntry{"1234567", "TCP", QString(79, 'd')}));
        QCOMPARE(loaded->history.lists[PagePing], QStringList{QString(127, 'p')});
    }

    // The save replaces the file whole (written beside it, then renamed over
    // it), so a crash mid-save leaves the old file intact.
    void saveReplacesTheFileWhole()
    {
        Loaded values;
        SettingsStore(pageHistoryNames()).SaveSettings(values.window, values.options, values.history);
        const ino_t before = inodeOf(path());
        SettingsStore(pageHistoryNames()).SaveSettings(values.window, values.options, values.history);
        QVERIFY(inodeOf(path()) != before);
        QVERIFY(!QFileInfo::exists(path() + QStringLiteral(".bad")));
    }

    void damagedFileLoadsDefaultsAndIsKeptUntilExit()
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray garbage = QByteArray::fromHex("00ff13e7a1b2c3d4e5f60718293a4b5c6d7e8f").repeated(20);
        file.write(garbage);
        file.close();

        QVERIFY(driver.open(true));
        QCOMPARE(driver.window().state().options.pingTrace.packetsToSend.load(), 5);
        driver.window().SelectPage(PagePing);
        driver.window().ClearCurrentPage(); // would write at once on a sound file
        QCOMPARE(QFile(path()).size(), garbage.size());
        driver.window().state().options.pingTrace.packetsToSend = 9;
        QVERIFY(driver.close());

        QFile kept(path() + QStringLiteral(".bad"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
        QCOMPARE(load()->options.pingTrace.packetsToSend.load(), 9);
    }

    // One malformed line costs what it holds, not the whole file.
    void oneBadLineKeepsTheRest()
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Window]\nSelected Tab=4\n[Options\nPackets to Send=9\n"
                   "[Hosts]\nPing Host 1=kept.test\nPing Host 2=also.test\n");
        file.close();

        QVERIFY(driver.open(true));
        QCOMPARE(driver.window().currentPage(), int(PageFinger));
        QCOMPARE(driver.page(PagePing).box->count(), 2);
        QCOMPARE(driver.page(PagePing).box->itemText(0), QStringLiteral("kept.test"));
        QCOMPARE(driver.window().state().options.pingTrace.packetsToSend.load(), 9);
        QVERIFY(driver.close());
        // Written back whole, and the damaged file kept.
        const auto loaded = load();
        QCOMPARE(loaded->window.selectedTab, int(PageFinger));
        QCOMPARE(loaded->history.lists[PagePing], (QStringList{"kept.test", "also.test"}));
        QVERIFY(QFileInfo::exists(path() + QStringLiteral(".bad")));
    }

    void earlierDamagedCopiesAreKept()
    {
        QDir().mkpath(QFileInfo(path()).path());
        for (const QString &old : QDir(QFileInfo(path()).path()).entryList({QStringLiteral("*.bad*")}))
            QFile::remove(QFileInfo(path()).dir().filePath(old));
        const QByteArray damage[] = {"[first\n", "[second\n"};
        for (const QByteArray &text : damage) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
            file.close();
            QVERIFY(driver.open(true));
            QVERIFY(driver.close());
        }
        QFile newest(path() + QStringLiteral(".bad"));
        QFile older(path() + QStringLiteral(".bad.1"));
        QVERIFY(newest.open(QIODevice::ReadOnly) && older.open(QIODevice::ReadOnly));
        QCOMPARE(newest.readAll(), damage[1]);
        QCOMPARE(older.readAll(), damage[0]);
    }

    void clearingOnePageKeepsTheOthers()
    {
        QVERIFY(driver.open());
        for (int page : {PagePing, PageTrace, PageLookup, PageServices, PageDaytime, PageTime})
            driver.page(page).box->addItem(QStringLiteral("host-of-page-%1").arg(page));
        QVERIFY(driver.close());

        QVERIFY(driver.open(true));
        QCOMPARE(driver.page(PageTrace).box->itemText(0), QStringLiteral("host-of-page-2"));
        driver.window().SelectPage(PagePing);
        driver.window().ClearCurrentPage();
        QCOMPARE(driver.page(PagePing).box->count(), 0);
        QVERIFY(load()->history.lists[PageTrace].isEmpty()); // the section is gone at once...
        driver.window().SelectPage(PageDaytime);
        driver.window().ClearCurrentPage();
        QVERIFY(driver.close());

        const auto loaded = load(); // ...and written back at exit but for the cleared pages
        QVERIFY(loaded->history.lists[PagePing].isEmpty());
        QVERIFY(loaded->history.lists[PageDaytime].isEmpty());
        for (int page : {PageTrace, PageLookup, PageServices, PageTime})
            QCOMPARE(loaded->history.lists[page], QStringList{QStringLiteral("host-of-page-%1").arg(page)});
    }

    void clearAllEmptiesEveryPageButLocalInfo()
    {
        QVERIFY(driver.open());
        const int localInfoLines = driver.page(PageLocalInfo).tree->log().runCount();
        QVERIFY(localInfoLines > 0);
        for (int page : {PagePing, PageFinger, PageTime})
            driver.page(page).box->addItem(QStringLiteral("x"));
        driver.page(PageScanner).tree->log().insertLine(nullptr, QStringLiteral("row"), ImageComputer);
        driver.window().ClearAllPages();
        for (int page : {PagePing, PageFinger, PageTime})
            QCOMPARE(driver.page(page).box->count(), 0);
        QCOMPARE(driver.page(PageScanner).tree->log().runCount(), 0);
        QCOMPARE(driver.page(PageLocalInfo).tree->log().runCount(), localInfoLines);
        QVERIFY(driver.close());
    }

    void windowReopensWhereItWasLeft_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void windowReopensWhereItWasLeft()
    {
        QFETCH(bool, maximised);
        QVERIFY(driver.open());
        const QRect normal(QPoint(40, 30), driver.window().minimumSize() + QSize(120, 80));
        driver.window().setGeometry(normal);
        if (maximised)
            driver.window().showMaximized();
        driver.window().SelectPage(PageFinger);
        driver.page(PageScanner).tree->setColumnWidth(1, 77);
        QVERIFY(driver.close());

        QVERIFY(driver.open(true));
        CMainDlg &window = driver.window();
        QTRY_COMPARE(window.isMaximized(), maximised);
        QCOMPARE(window.normalGeometry(), normal);
        QCOMPARE(window.currentPage(), int(PageFinger));
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvane - Finger"));
        QCOMPARE(driver.page(PageScanner).tree->columnWidth(1), 77);
        QVERIFY(driver.close());
    }

    // The stored widths are the ones the user set, not what a stretch made of them.
    void untouchedColumnsKeepTheirWidths()
    {
        QVERIFY(driver.open());
        driver.window().SelectPage(PageScanner);
        driver.window().resize(driver.window().size() + QSize(400, 0));
        QVERIFY(driver.close());
        const QSettings file(path(), QSettings::IniFormat);
        QCOMPARE(file.value("Window/Name Width").toInt(), 180);
        QCOMPARE(file.value("Window/Address Width").toInt(), 120);
        QCOMPARE(file.value("Window/Status Width").toInt(), 180);
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"

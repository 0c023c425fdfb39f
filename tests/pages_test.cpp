// The page descriptions and the menus' rules, as data: no window needed.

#include "commandids.h"
#include "menustate.h"
#include "toolentry.h"
#include "sendtorules.h"
#include "toolview.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(SendToRule)
Q_DECLARE_METATYPE(ResponseLine)

class PagesTest : public QObject {
    Q_OBJECT

private slots:
    // Every slot of every page is filled, or empty where the page has nothing for it.
    void everyPageIsFullyDescribed()
    {
        QSet<QString> historyKeys;
        for (int page = 0; page < PageCount; ++page) {
            const ToolEntry &d = toolEntry(page);
            const ToolEntry &tool = toolEntry(page);
            const QString name = QString::fromLatin1(d.tabText);
            QVERIFY2(!name.isEmpty() && d.tabImage && d.inputLabel && d.viewLabel && d.buttonCaption, d.tabText);
            QCOMPARE(d.firstControlId, 1007 + 5 * page);

            // A typed target can be refused; the address field's never is.
            QCOMPARE(d.input == InputKind::HistoryBox, tool.refusal != nullptr);
            QCOMPARE(d.input == InputKind::AddressField, tool.target == TargetRule::Address);
            QCOMPARE(d.input == InputKind::ReadOnlyField, tool.target == TargetRule::None);
            QCOMPARE(d.view == ViewKind::Text, tool.transcriptStart != nullptr);
            QCOMPARE(d.view == ViewKind::Text, tool.target == TargetRule::Trimmed);
            QCOMPARE(tool.emptyServicesRefusal != nullptr, page == PageServices);
            // Every tool runs from the command line too, and says when it answered.
            QVERIFY(tool.worker && tool.answered && tool.commandName);
            QCOMPARE(tool.targetHelp == nullptr, tool.target == TargetRule::None);

            QCOMPARE(d.input == InputKind::HistoryBox, d.history.section != nullptr);
            if (d.history.section) {
                const QString key = QString::fromLatin1(d.history.keyFormat);
                QVERIFY(key.startsWith(name + QLatin1Char(' ')) && key.endsWith(QLatin1String(" %1")));
                QVERIFY2(!historyKeys.contains(key), qPrintable(key));
                historyKeys.insert(key);
            }
            QCOMPARE(d.clearable, page != PageLocalInfo);

            QCOMPARE(QString::fromLatin1(d.printTitle), name + QStringLiteral(" Summary"));
            const PrintRoutine routine = d.view == ViewKind::Tree ? PrintRoutine::Tree
                : d.view == ViewKind::List                        ? PrintRoutine::List
                                                                  : PrintRoutine::Text;
            QCOMPARE(d.print, routine);
            QCOMPARE(d.sendTo == SendToRule::None, d.view == ViewKind::Text);
        }
        QCOMPARE(historyKeys.size(), 8);
    }

    // The histories are stored in page order; every options page is some tool's.
    void historiesAndOptionsPages()
    {
        const HistoryNames names = pageHistoryNames();
        QCOMPARE(names.size(), 8);
        for (int i = 1; i < names.size(); ++i)
            QVERIFY(names[i - 1].first < names[i].first);
        QSet<int> optionsPages;
        for (int page = 0; page < PageCount; ++page)
            optionsPages.insert(toolEntry(page).optionsPage);
        QCOMPARE(optionsPages.size(), int(OptionsPageCount));
    }

    // The report mode's flags: each has help, and a flag two tools take has one value's name.
    void reportFlags()
    {
        QMap<QString, QString> valueNames;
        for (int page = 0; page < PageCount; ++page)
            for (const ReportFlag &flag : toolEntry(page).flags) {
                QVERIFY(flag.help && *flag.help && flag.apply);
                const QString name = QString::fromLatin1(flag.name);
                const QString value = QString::fromLatin1(flag.valueName);
                QCOMPARE(valueNames.value(name, value), value);
                valueNames[name] = value;
            }
        QVERIFY(!valueNames.contains(QStringLiteral("format")) && !valueNames.contains(QStringLiteral("report")));
    }

    // Each page's menu items are in its description; no two commands meet,
    // whichever page they belong to, so a new page cannot take another's.
    void commandsNeverCollide()
    {
        QList<int> commands = windowCommands();
        QSet<QString> texts;
        for (int page = 0; page < PageCount; ++page) {
            const PageCommands &c = toolEntry(page).commands;
            QVERIFY(c.menuText && c.tool);
            texts.insert(QString::fromLatin1(c.menuText));
            for (int command : {c.tool, c.sendTo, c.copy, c.selectAll})
                if (command)
                    commands << command;
            QCOMPARE(c.sendTo != 0, page != PageLocalInfo);
            QCOMPARE(c.copy != 0, toolEntry(page).view == ViewKind::Text);
            QCOMPARE(c.selectAll != 0, c.copy != 0);
        }
        QCOMPARE(texts.size(), int(PageCount));
        QCOMPARE(QSet<int>(commands.begin(), commands.end()).size(), commands.size());
        QCOMPARE(toolEntry(PageLocalInfo).commands.tool, 32774); // the numbers the menus carry
        QCOMPARE(toolEntry(PagePing).commands.sendTo, 32793);
    }

    void sendToRules_data()
    {
        QTest::addColumn<SendToRule>("rule");
        QTest::addColumn<ResponseLine>("line");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("scanner");
        // Lines as the tools record them (the record is what the rules read).
        const auto line = [](const LineRecord &record, int image, bool children, int parent = -1) {
            return ResponseLine{image, children, parent, record};
        };
        const auto record = [](LineKind kind, const char *name, const char *address = "") {
            LineRecord made;
            made.kind = kind;
            made.name = QString::fromLatin1(name);
            made.address = IpAddress::parse(QString::fromLatin1(address)).value_or(IpAddress());
            return made;
        };
        using K = LineKind;
        QTest::newRow("finished ping") << SendToRule::FinishedRun
                                       << line(record(K::RunEnded, "srv.lab.test", "198.18.3.2"), ImageComputer, true)
                                       << true << "srv.lab.test"
                                       << "" << false;
        QTest::newRow("ping still running")
            << SendToRule::FinishedRun << line(record(K::Run, "x"), ImageComputer, false) << false << ""
            << "" << false;
        QTest::newRow("ping reply") << SendToRule::FinishedRun
                                    << line(record(K::Reply, "", "1.2.3.4"), ImageSuccess, true, 0) << false << ""
                                    << "" << false;
        QTest::newRow("broadcast is no address")
            << SendToRule::FinishedRun << line(record(K::RunEnded, "255.255.255.255"), ImageComputer, true) << true
            << "255.255.255.255"
            << "" << false;
        QTest::newRow("trace hop with name")
            << SendToRule::TraceLine << line(record(K::Hop, "r1.lab.test", "198.18.1.1"), ImageComputer, true, 1)
            << true << "r1.lab.test"
            << "198.18.1.1" << true;
        QTest::newRow("trace hop without name")
            << SendToRule::TraceLine << line(record(K::Hop, "", "198.18.1.1"), ImageComputer, true, 1) << true
            << "198.18.1.1"
            << "198.18.1.1" << true;
        QTest::newRow("trace hop over IPv6")
            << SendToRule::TraceLine << line(record(K::Hop, "", "2001:2:0:1::1"), ImageComputer, true, 1) << true
            << "2001:2:0:1::1"
            << "2001:2:0:1::1" << true;
        QTest::newRow("trace top line") << SendToRule::TraceLine
                                        << line(record(K::RunEnded, "x"), ImageLinkedComputers, true) << false << ""
                                        << "" << false;
        QTest::newRow("trace timeout") << SendToRule::TraceLine << line(record(K::Timeout, ""), ImageFailure, true, 1)
                                       << false << ""
                                       << "" << false;
        QTest::newRow("local address") << SendToRule::LocalInfoLine
                                       << line(record(K::HostAddress, "", "127.0.1.1"), ImageDetail, false, 0) << true
                                       << "127.0.1.1"
                                       << "" << true;
        QTest::newRow("local user") << SendToRule::LocalInfoLine << line(record(K::Plain, ""), ImageDetail, false, 0)
                                    << false << ""
                                    << "" << false;
        QTest::newRow("local host") << SendToRule::LocalInfoLine
                                    << line(record(K::HostName, "orvanetest"), ImageComputer, true) << true
                                    << "orvanetest"
                                    << "" << false;
        QTest::newRow("lookup address") << SendToRule::LookupLine
                                        << line(record(K::HostAddress, "", "198.18.3.2"), ImageDetail, false,
                                                ImageComputer)
                                        << true << "198.18.3.2"
                                        << "" << true;
        QTest::newRow("lookup official name")
            << SendToRule::LookupLine << line(record(K::HostName, "srv.lab.test"), ImageDetail, false, 0) << true
            << "srv.lab.test"
            << "" << false;
        QTest::newRow("lookup A record") << SendToRule::LookupLine
                                         << line(record(K::DnsRecord, "www.knot.test.", "198.18.3.2"), ImageDetail,
                                                 false, 0)
                                         << true << "198.18.3.2"
                                         << "" << true;
        QTest::newRow("lookup MX record")
            << SendToRule::LookupLine << line(record(K::DnsRecord, "knot.test."), ImageDetail, false, 0) << false << ""
            << "" << false;
        QTest::newRow("lookup error detail")
            << SendToRule::LookupLine << line(record(K::Plain, ""), ImageDetail, false, ImageFailure) << false << ""
            << "" << false;
        QTest::newRow("services checking")
            << SendToRule::ServicesRun << line(record(K::Run, "srv"), ImageComputer, true) << false << ""
            << "" << false;
        QTest::newRow("services done") << SendToRule::ServicesRun
                                       << line(record(K::RunEnded, "srv"), ImageComputer, true) << true << "srv"
                                       << "" << false;
        QTest::newRow("scanner row without name")
            << SendToRule::ScannerRow << line(record(K::ScanRow, "", "198.18.3.2"), ImageComputer, false) << true
            << "198.18.3.2"
            << "" << true;
        QTest::newRow("scanner row with name")
            << SendToRule::ScannerRow << line(record(K::ScanRow, "srv.lab.test", "198.18.3.2"), ImageComputer, false)
            << true << "srv.lab.test"
            << "" << false;
        QTest::newRow("scanner row over IPv6")
            << SendToRule::ScannerRow << line(record(K::ScanRow, "", "2001:2:0:3::2"), ImageComputer, false) << true
            << "2001:2:0:3::2"
            << "" << true;
        QTest::newRow("scanner row of a link's own address")
            << SendToRule::ScannerRow << line(record(K::ScanRow, "", "fe80::1%lo"), ImageComputer, false) << true
            << "fe80::1%lo"
            << "" << false;
        QTest::newRow("scanner row of a dead host")
            << SendToRule::ScannerRow << line(record(K::ScanRow, "x", "198.18.3.3"), ImageCrossedComputer, false)
            << false << ""
            << "" << false;
        QTest::newRow("text view") << SendToRule::None << line(record(K::RunEnded, "anything"), ImageComputer, true)
                                   << false << ""
                                   << "" << false;
    }
    void sendToRules()
    {
        QFETCH(SendToRule, rule);
        QFETCH(ResponseLine, line);
        QFETCH(bool, usable);
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(bool, scanner);
        const SendToChoice choice = chooseSendTo(rule, line);
        QCOMPARE(choice.usable, usable);
        QCOMPARE(choice.text, text);
        QCOMPARE(choice.address, address);
        QCOMPARE(choice.scannerAllowed, scanner);
    }

    void fileMenuRules_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("running");
        QTest::addColumn<QList<int>>("withContents");
        QTest::addColumn<QList<bool>>("expected"); // print, clear, current tab, all
        QTest::newRow("all empty") << int(PagePing) << QList<int>{} << QList<int>{}
                                   << QList<bool>{false, false, false, false};
        QTest::newRow("all empty, Local Info prints")
            << int(PageLocalInfo) << QList<int>{} << QList<int>{} << QList<bool>{true, false, false, false};
        QTest::newRow("own tool runs") << int(PagePing) << QList<int>{PagePing} << QList<int>{PagePing}
                                       << QList<bool>{true, false, false, false};
        QTest::newRow("another runs, page has contents")
            << int(PageTrace) << QList<int>{PagePing} << QList<int>{PagePing, PageTrace}
            << QList<bool>{true, true, true, false};
        QTest::newRow("another runs, page empty") << int(PageDaytime) << QList<int>{PagePing} << QList<int>{PagePing}
                                                  << QList<bool>{false, false, false, false};
        QTest::newRow("idle, other page has contents")
            << int(PageLocalInfo) << QList<int>{} << QList<int>{PageWhois} << QList<bool>{true, true, false, true};
        QTest::newRow("idle, own contents")
            << int(PageWhois) << QList<int>{} << QList<int>{PageWhois} << QList<bool>{true, true, true, true};
    }
    void fileMenuRules()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, running);
        QFETCH(QList<int>, withContents);
        QFETCH(QList<bool>, expected);
        AllPageContents pages;
        for (int page : running)
            pages[page].running = true;
        for (int page : withContents) {
            pages[page].history = 1;
            pages[page].view = 3;
        }
        const FileMenuState state = fileMenuState(current, pages);
        QCOMPARE((QList<bool>{state.print, state.clear, state.clearCurrentTab, state.clearAll}), expected);
    }
};

QTEST_APPLESS_MAIN(PagesTest)
#include "pages_test.moc"

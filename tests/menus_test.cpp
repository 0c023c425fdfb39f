// The menus of the real window: context menus and their rules, Send To,
// View, Copy, the help pages and the About box.

#include "ipaddressfield.h"
#include "maindlg.h"
#include "pagetoolview.h"
#include "windowdriver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include "responseview.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include "ipaddressfield.h"
#include "scannertab.h"

#include <QtTest>

// Takes the addresses the program asks the desktop to open: no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

namespace {

// The desktop's opener, xdg-open, as a script first on PATH: it notes each
// page it is given and exits as told (3: no browser found).
class FakeOpener {
public:
    explicit FakeOpener(int exitCode) : path_(qgetenv("PATH"))
    {
        QFile script(folder_.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"%1\"\nexit %2\n")
                         .arg(folder_.filePath(QStringLiteral("opened")))
                         .arg(exitCode)
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        script.close();
        qputenv("PATH", folder_.path().toLocal8Bit() + ':' + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    QStringList opened() const
    {
        QFile file(folder_.filePath(QStringLiteral("opened")));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
};

QAction *command(QMenu *menu, int id)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == id)
            return action;
        if (action->menu())
            if (QAction *inner = command(action->menu(), id))
                return inner;
    }
    return nullptr;
}

// A line as a tool leaves it: texts, picture, and the record the rules read.
LineRecord record(LineKind kind, const QString &name, const QString &address = QString())
{
    LineRecord made;
    made.kind = kind;
    made.name = name;
    made.address = IpAddress::parse(address).value_or(IpAddress());
    return made;
}

const LogLine *addLine(ResponseView *tree, const QStringList &columns, int image, bool withChild,
                       const LineRecord &line)
{
    RunLog &log = tree->log();
    const LogLine *item = log.insertLine(nullptr, columns.first(), image, line);
    for (int column = 1; column < columns.size(); ++column)
        log.setText(item, column, columns[column]);
    if (withChild)
        log.insertLine(item, QStringLiteral("detail"), ImageDetail);
    log.announcePending();
    return item;
}

void select(ResponseView *tree, const LogLine *line)
{
    tree->selectionModel()->select(tree->indexOfLine(line), QItemSelectionModel::Select);
}

} // namespace

class MenusTest : public QObject {
    Q_OBJECT

    WindowDriver driver;
    UrlCatcher catcher;

    QMenu *rightClick(int page, const LogLine *item)
    {
        driver.window().SelectPage(page);
        ResponseView *tree = driver.page(page).tree;
        const QPoint at =
            item ? tree->visualRect(tree->indexOfLine(item)).center() : QPoint(5, tree->viewport()->height() - 5);
        return driver.window().contextMenu(page, at);
    }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open"); }
    void init()
    {
        catcher.urls.clear();
        QVERIFY(driver.open());
    }
    void cleanup() { QVERIFY(driver.close()); }

    void rightClickRules_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("withChild");
        QTest::addColumn<QString>("sendToText");
        QTest::addColumn<bool>("scanner");
        QTest::addColumn<LineRecord>("line");
        QTest::newRow("finished ping") << int(PagePing) << QStringList{"127.0.0.1"} << 0 << true << "127.0.0.1" << true
                                       << record(LineKind::RunEnded, "127.0.0.1", "127.0.0.1");
        QTest::newRow("ping under way") << int(PagePing) << QStringList{"Pinging x..."} << 0 << false << "" << false
                                        << record(LineKind::Run, "x");
        QTest::newRow("trace hop") << int(PageTrace) << QStringList{"r1.lab.test [198.18.1.1]"} << 0 << true
                                   << "r1.lab.test" << true << record(LineKind::Hop, "r1.lab.test", "198.18.1.1");
        QTest::newRow("scanner row without name")
            << int(PageScanner) << QStringList{"Could not get host name", "198.18.3.2", "N/A"} << 0 << false
            << "198.18.3.2" << true << record(LineKind::ScanRow, "", "198.18.3.2");
        QTest::newRow("services named host") << int(PageServices) << QStringList{"srv.lab.test"} << 0 << true
                                             << "srv.lab.test" << false << record(LineKind::RunEnded, "srv.lab.test");
    }
    void rightClickRules()
    {
        QFETCH(int, page);
        QFETCH(QStringList, columns);
        QFETCH(int, image);
        QFETCH(bool, withChild);
        QFETCH(QString, sendToText);
        QFETCH(bool, scanner);
        QFETCH(LineRecord, line);
        QMenu *menu = rightClick(page, addLine(driver.page(page).tree, columns, image, withChild, line));
        const bool usable = !sendToText.isEmpty();
        QCOMPARE(command(menu, 32792)->isEnabled(), usable); // View
        if (usable) {
            QCOMPARE(driver.window().sendToText(), sendToText);
            if (page != PageScanner)
                QCOMPARE(command(menu, 32800)->isEnabled(), scanner);
        }
        QVERIFY(!command(menu, 32774 + page)); // no item for its own page
        QVERIFY(command(menu, 32784));         // Options
        // A click on no line offers neither View nor Send To.
        QMenu *empty = rightClick(page, nullptr);
        QVERIFY(!command(empty, 32792)->isEnabled());
        menu->close();
        empty->close();
    }

    // A view's menu has items of its own (a screen reader hears the menu that
    // is open, not the menu bar's), and they do what the window's commands do.
    void contextMenuItemsAreItsOwn()
    {
        QMenu *menu = rightClick(PagePing, nullptr);
        QAction *trace = command(menu, 32776);
        QVERIFY(trace);
        QCOMPARE(trace->text(), QStringLiteral("&Trace"));
        QVERIFY(!driver.window().menuBar()->findChildren<QAction *>().contains(trace));
        QCOMPARE(trace->parent(), menu);
        trace->trigger();
        QCOMPARE(driver.window().currentPage(), int(PageTrace));
        menu->close();
    }

    // Copy (the view's menu, or Ctrl+C): the selected lines with their
    // children, indented as shown; a list's columns separated by tabs.
    void copyTakesTheSelectedLines()
    {
        ResponseView *tree = driver.page(PagePing).tree;
        const LogLine *first = addLine(tree, {"first.test"}, 0, true, record(LineKind::RunEnded, "first.test"));
        tree->log().insertLine(first->child(0), QStringLiteral("deeper"), ImageDetail);
        addLine(tree, {"second.test"}, 0, true, record(LineKind::RunEnded, "second.test"));
        tree->log().announcePending();
        select(tree, first);
        select(tree, first->child(0)); // inside the first: once
        QMenu *menu = rightClick(PagePing, nullptr);
        command(menu, 32807)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first.test\n  detail\n    deeper\n"));
        menu->close();

        QGuiApplication::clipboard()->clear();
        tree->setFocus();
        QTest::keySequence(tree, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first.test\n  detail\n    deeper\n"));

        ResponseView *list = driver.page(PageScanner).tree;
        select(list,
               addLine(list, {"srv.lab.test", "198.18.3.2", "Host is alive"}, 0, false,
                       record(LineKind::ScanRow, "srv.lab.test", "198.18.3.2")));
        menu = rightClick(PageScanner, nullptr);
        command(menu, 32807)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("srv.lab.test\t198.18.3.2\tHost is alive\n"));
        menu->close();

        // The list has the shortcut too.
        QGuiApplication::clipboard()->clear();
        list->setFocus();
        QTest::keySequence(list, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("srv.lab.test\t198.18.3.2\tHost is alive\n"));
    }

    // The Menu key opens the menu about the current line, wherever the pointer is.
    void menuKeyTakesTheCurrentLine()
    {
        driver.window().SelectPage(PagePing);
        ResponseView *tree = driver.page(PagePing).tree;
        addLine(tree, {"first.test"}, 0, true, record(LineKind::RunEnded, "first.test"));
        tree->setCurrentIndex(
            tree->indexOfLine(addLine(tree, {"second.test"}, 0, true, record(LineKind::RunEnded, "second.test"))));
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2));
        QApplication::sendEvent(tree->viewport(), &key);
        QCOMPARE(driver.window().sendToText(), QStringLiteral("second.test"));
        for (QMenu *menu : driver.window().findChildren<QMenu *>())
            if (menu->isVisible())
                menu->close();
    }

    void sendToFillsTheInputWithoutStarting()
    {
        ResponseView *trace = driver.page(PageTrace).tree;
        QMenu *menu = rightClick(
            PageTrace,
            addLine(trace, {"r1.lab.test [198.18.1.1]"}, 0, true, record(LineKind::Hop, "r1.lab.test", "198.18.1.1")));
        command(menu, 32795)->trigger(); // Send To > Lookup
        QCOMPARE(driver.window().currentPage(), int(PageLookup));
        QCOMPARE(driver.page(PageLookup).box->currentText(), QStringLiteral("r1.lab.test"));
        QCOMPARE(driver.page(PageLookup).box->count(), 0);           // the history is not changed
        QCOMPARE(driver.page(PageLookup).tree->log().runCount(), 0); // nothing started

        menu = rightClick(PageTrace, trace->log().run(0));
        command(menu, 32800)->trigger(); // Send To > Scanner takes the bracketed address
        QCOMPARE(driver.window().currentPage(), int(PageScanner));
        QCOMPARE(driver.tab<ScannerTab>(PageScanner).address()->text(), QStringLiteral("198.18.1.1"));
    }

    void timeViewOffersSynchronize()
    {
        QMenu *menu = rightClick(PageTime,
                                 addLine(driver.page(PageTime).tree, {"time.lab.test"}, 0, true,
                                         record(LineKind::RunEnded, "time.lab.test")));
        QVERIFY(command(menu, 32806)->isEnabled());
        QVERIFY(!command(rightClick(PagePing, nullptr), 32806));
    }

    void viewOpensOnlyWellFormedHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("opened");
        QTest::newRow("name") << "srv.lab.test"
                              << "http://srv.lab.test/";
        QTest::newRow("address") << "198.18.3.2"
                                 << "http://198.18.3.2/";
        QTest::newRow("path smuggled in") << "evil.test/../x?y=1"
                                          << "";
        QTest::newRow("shell text") << "$(touch /tmp/x)"
                                    << "";
        QTest::newRow("credentials") << "user@evil.test"
                                     << "";
        QTest::newRow("blank inside") << "a b.test"
                                      << "";
    }
    void viewOpensOnlyWellFormedHosts()
    {
        QFETCH(QString, host);
        QFETCH(QString, opened);
        QMenu *menu = rightClick(
            PagePing, addLine(driver.page(PagePing).tree, {host}, 0, true, record(LineKind::RunEnded, host)));
        command(menu, 32792)->trigger();
        QCOMPARE(catcher.urls.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(catcher.urls.first().toString(), opened);
    }

    void copyAndSelectAll()
    {
        driver.window().SelectPage(PageWhois);
        QPlainTextEdit *text = driver.page(PageWhois).text;
        appendTranscript(driver.window().state().tools[PageWhois].responseText, text,
                         QStringLiteral("Trying Whois for x...\r\nanswer\r\n"));
        QMenu *menu = driver.window().contextMenu(PageWhois, QPoint(5, 5));
        QVERIFY(!command(menu, 32804)->isEnabled()); // Copy: nothing selected
        QVERIFY(command(menu, 32805)->isEnabled());
        command(menu, 32805)->trigger(); // Select All
        menu = driver.window().contextMenu(PageWhois, QPoint(5, 5));
        QVERIFY(command(menu, 32804)->isEnabled());
        QVERIFY(!command(menu, 32805)->isEnabled());
        command(menu, 32804)->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QLatin1String("answer")));
        // The Finger view's menu has its own identifiers.
        driver.window().SelectPage(PageFinger);
        QVERIFY(command(driver.window().contextMenu(PageFinger, QPoint(5, 5)), 32802));
    }

    void helpPagesAreLocal()
    {
        FakeOpener opener(0);
        QMenu *help = driver.window().menuBar()->actions().at(3)->menu();
        const QList<int> ids{32785, 32786, 32787, 32788, 32789};
        MessageCatcher messages;
        for (int id : ids)
            command(help, id)->trigger();
        QTRY_COMPARE(opener.opened().size(), ids.size());
        for (const QString &page : opener.opened()) {
            const QUrl url(page);
            QVERIFY(url.isLocalFile());
            QVERIFY2(QFileInfo(url.toLocalFile()).isFile(), qPrintable(page));
        }
        // The openers run side by side: their lines come in any order.
        QCOMPARE(opener.opened().filter(QRegularExpression(QStringLiteral("/index\\.html$"))).size(), 1);
        QTest::keyClick(&driver.window(), Qt::Key_F1);
        QTRY_COMPARE(opener.opened().size(), ids.size() + 1);
        QTest::qWait(100);
        QVERIFY(messages.texts.isEmpty());
    }

    // Where the opener finds no browser (it exits 3) or there is no opener at
    // all, F1 says where the help page is.
    void helpWithoutABrowserSaysWhereItIs_data()
    {
        QTest::addColumn<bool>("openerThere");
        QTest::newRow("no browser") << true;
        QTest::newRow("no opener") << false;
    }
    void helpWithoutABrowserSaysWhereItIs()
    {
        QFETCH(bool, openerThere);
        FakeOpener opener(3);
        const QByteArray path = qgetenv("PATH");
        if (!openerThere)
            qputenv("PATH", "/nonexistent");
        MessageCatcher messages;
        QTest::keyClick(&driver.window(), Qt::Key_F1);
        QTRY_COMPARE(messages.texts.size(), 1);
        qputenv("PATH", path);
        QCOMPARE(opener.opened().size(), openerThere ? 1 : 0);
        QVERIFY2(messages.texts.first().contains(QLatin1String("|No web browser could be started"))
                     && messages.texts.first().contains(QLatin1String("/help/index.html")),
                 qPrintable(messages.texts.first()));
    }

    void aboutNamesTheVersion()
    {
        MessageCatcher messages;
        command(driver.window().menuBar()->actions().at(3)->menu(), 32791)->trigger();
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(messages.texts.first().startsWith(QLatin1String("About Orvane|<b>Orvane</b> 0.1")));
    }
};

QTEST_MAIN(MenusTest)
#include "menus_test.moc"

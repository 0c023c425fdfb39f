// The main window through its real widgets: pages, layout, keys, and Ping runs.

#include "latencygraph.h"
#include "maindlg.h"
#include "messagecatcher.h"
#include "pagetoolview.h"
#include "privatenet.h"
#include "windowbridge.h"
#include "scannertab.h"
#include "recordedrun.h"
#include "windowdriver.h"
#include "workerthreads.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <thread>
#include "ipaddressfield.h"
#include "responseview.h"

class MainWindowTest : public QObject {
    Q_OBJECT

    WindowDriver driver;
    std::unique_ptr<CMainDlg> &dialog = driver.owner();

    const PageControls &ping() const { return driver.page(PagePing); }

    void startPing(const QString &host, int packets, int timeout = 1)
    {
        dialog->state().options.pingTrace.packetsToSend = packets;
        dialog->state().options.pingTrace.pingTimeout = timeout;
        driver.start(PagePing, host);
    }

    void waitForPingToEnd() { QVERIFY(driver.waitForEnd(PagePing)); }

private slots:
    void init() { QVERIFY(driver.open()); }
    void cleanup() { QVERIFY(driver.close()); }

    // A tool's requests that are not waited for may still be queued when its
    // view is gone (the run has ended): they land all the same, in order.
    void queuedLinesOutliveTheirView()
    {
        CMainDlg &window = driver.window();
        auto bridge = std::make_shared<WindowBridge>(&window);
        std::thread worker([&] {
            PageToolView view(bridge, std::make_shared<MainState>(), PagePing, window.pageControls(PagePing));
            const LineId top = view.insertLine({0, QStringLiteral("top"), ImageComputer, {}});
            for (int i = 0; i < 100; ++i)
                view.insertLine({top, QString::number(i), ImageSuccess, {}});
            view.setLineText(top, QStringLiteral("renamed"));
        });
        worker.join(); // nothing of it has reached the window yet
        QCOMPARE(ping().tree->log().runCount(), 0);
        const RunLog &log = ping().tree->log();
        QTRY_COMPARE(log.runCount(), 1); // the window takes what was queued
        QTRY_COMPARE(log.run(0)->childCount(), 100);
        QCOMPARE(log.run(0)->text(), QStringLiteral("renamed"));
        QCOMPARE(log.run(0)->childCount(), 100);
        QCOMPARE(log.run(0)->child(99)->text(), QStringLiteral("99"));
        bridge->detach();
    }

    // A first start (nothing stored) opens large enough to work in: a run's
    // view shows 15 lines and the latency graph 150 pixels, on the screen.
    void firstStartShowsARunsWorth()
    {
        driver.window().SelectPage(PagePing);
        QVERIFY(QTest::qWaitForWindowExposed(&driver.window()));
        ResponseView *tree = ping().tree;
        tree->log().insertLine(nullptr, QStringLiteral("srv.lab.test"), ImageComputer);
        tree->log().announcePending();
        const int row = tree->visualRect(tree->model()->index(0, 0)).height();
        QVERIFY(row > 0);
        QVERIFY2(tree->viewport()->height() >= 15 * row, qPrintable(QString::number(tree->viewport()->height())));
        QVERIFY2(ping().graph->height() >= 150, qPrintable(QString::number(ping().graph->height())));
        QVERIFY(driver.window().screen()->availableGeometry().contains(driver.window().frameGeometry()));
    }

    // The Scanner never probes an address that was not typed: a field that
    // dropped or changed what was typed refuses to start.
    void scannerRefusesWhatWasNotTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a name") << "srv.lab.test";
        QTest::newRow("an IPv6 /64") << "2001:2:0:3::/64";
        QTest::newRow("an IPv6 range over 65536") << "2001:2::1-2001:2::1:1";
        QTest::newRow("IPv6 with a typo") << "2001:2::3::1";
    }
    void scannerRefusesWhatWasNotTyped()
    {
        QFETCH(QString, keys);
        driver.window().SelectPage(PageScanner);
        IpAddressField *address = driver.tab<ScannerTab>(PageScanner).address();
        address->clear();
        for (const QChar key : keys) // to the part of the field that takes the keys
            QTest::keyClick(address->focusProxy(), key.toLatin1());
        MessageCatcher catcher;
        QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
        QTRY_COMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts.first().contains(QLatin1String("Unrecognized address data!")),
                 qPrintable(catcher.texts.first()));
        QCOMPARE(driver.page(PageScanner).tree->log().runCount(), 0);
        QCOMPARE(driver.page(PageScanner).button->text(), QStringLiteral("Start"));
    }

    // A page button's caption changing asks its page for no new layout (which
    // would repaint the whole window); the button keeps its place and size.
    void buttonCaptionChangesLayOutNothing()
    {
        driver.window().show();
        driver.window().SelectPage(PagePing);
        QVERIFY(QTest::qWaitForWindowExposed(&driver.window()));
        QPushButton *button = ping().button;
        QVERIFY(button->parentWidget()->isVisible());
        const QRect before = button->geometry();
        struct LayoutRequests : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::LayoutRequest;
                return false;
            }
        } requests;
        QCoreApplication::processEvents(); // what the window asked for before
        button->parentWidget()->installEventFilter(&requests);
        button->setText(QStringLiteral("Stop"));
        button->setText(QStringLiteral("Start"));
        QCoreApplication::processEvents();
        button->parentWidget()->removeEventFilter(&requests);
        QCOMPARE(requests.count, 0);
        QCOMPARE(button->geometry(), before);
    }

    // A run's top line opens with its first result, while the run goes on;
    // one the user closes stays closed, also when the run ends.
    void topLineOpensWithTheFirstResult()
    {
        REQUIRE_PRIVATE_NETWORK();
        startPing(QString::fromLatin1(kSilentAddress), 3, 1);
        ResponseView *tree = ping().tree;
        // Once the first line has joined the view.
        QTRY_VERIFY(tree->model()->rowCount() == 1 && tree->model()->rowCount(tree->model()->index(0, 0)) == 1);
        const LogLine *top = tree->log().run(0);
        QVERIFY(tree->isOpen(top));
        QCOMPARE(ping().button->text(), QStringLiteral("Stop")); // still running
        tree->collapse(tree->indexOfLine(top));                  // as the user does
        waitForPingToEnd();
        QVERIFY(!tree->isOpen(top));
        QCOMPARE(top->childCount(), 4); // three timeouts and the summary

        startPing(QString::fromLatin1(kSilentAddress), 1, 1);
        waitForPingToEnd();
        QVERIFY(tree->isOpen(tree->log().run(1))); // a new run opens as ever
    }

    // A text answer of very many short lines reaches the view a slice at a
    // time, so the window goes on meanwhile; the transcript has it all at once.
    void manyShortLinesArriveInSlices()
    {
        QPlainTextEdit *view = driver.page(PageWhois).text;
        QString answer;
        for (int line = 0; line < 100000; ++line)
            answer += QStringLiteral("ab\r\n");
        QString &transcript = driver.window().state().tools[PageWhois].responseText;
        appendTranscript(transcript, view, answer);
        QCOMPARE(transcript, answer);
        QVERIFY2(view->blockCount() <= 20001, qPrintable(QString::number(view->blockCount())));
        QTRY_COMPARE(view->blockCount(), 100001);
        QCOMPARE(view->toPlainText(), QString(answer).remove(QLatin1Char('\r')));
    }

    // A save at close that fails (a full disk) says which file and why, and
    // leaves the old file as it was.
    void aFailedSaveSaysWhy()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(driver.close());
        const QFileInfo file(driver.settingsPath());
        const QByteArray before = "[Options]\nPackets to Send=17\n";
        {
            FullFolder full(file.path(), {{file.fileName(), before}});
            QVERIFY(full.ready());
            QVERIFY(driver.open(true));
            QCOMPARE(driver.window().state().options.pingTrace.packetsToSend.load(), 17);
            MessageCatcher catcher;
            QVERIFY(driver.close());
            QCOMPARE(catcher.texts.size(), 1);
            QVERIFY2(catcher.texts.first().contains(file.filePath())
                         && catcher.texts.first().contains(QStringLiteral("No space left on device")),
                     qPrintable(catcher.texts.first()));
            QFile kept(file.filePath());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), before);
        }
        QVERIFY(driver.open());
    }

    // A stored rectangle far past the screens opens cut to the nearest
    // screen's available area, and is saved back that way.
    void hugeStoredRectangleIsCutToTheScreen()
    {
        QVERIFY(driver.close());
        {
            QSettings stored(driver.settingsPath(), QSettings::NativeFormat);
            for (const auto &[name, value] : {std::pair{"Left Position", -100000},
                                              {"Top Position", -100000},
                                              {"Right Position", 100000},
                                              {"Bottom Position", 100000},
                                              {"Show State", 1}})
                stored.setValue(QStringLiteral("Window/") + name, value);
        }
        QVERIFY(driver.open(true));
        // On the screen, and no larger than it, or than the window's least size.
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        const QRect placed = driver.window().geometry();
        QVERIFY(area.contains(placed.topLeft()));
        QCOMPARE(placed.size(), area.size().expandedTo(driver.window().minimumSize()));
        QVERIFY(driver.close());
        QSettings saved(driver.settingsPath(), QSettings::NativeFormat);
        const int savedWidth = saved.value(QStringLiteral("Window/Right Position")).toInt()
            - saved.value(QStringLiteral("Window/Left Position")).toInt();
        QVERIFY2(savedWidth <= placed.width() + 1, qPrintable(QString::number(savedWidth)));
        QVERIFY(driver.open());
    }

    void tenTabsAndPageSelection()
    {
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("1006"));
        QVERIFY(tabs);
        const QStringList expected = {"Local Info", "Ping",    "Trace", "Lookup",  "Finger",
                                      "Whois",      "Daytime", "Time",  "Scanner", "Services"};
        QCOMPARE(tabs->count(), expected.size());
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), expected[i]);
            QVERIFY(!tabs->tabIcon(i).isNull());
        }
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Orvane - Local Info"));

        tabs->setCurrentIndex(PageWhois);
        QCOMPARE(dialog->currentPage(), int(PageWhois));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Orvane - Whois"));
        for (int page = 0; page < PageCount; ++page) {
            const PageControls &controls = dialog->pageControls(page);
            QVERIFY(dialog->tabPage(page)->isAncestorOf(controls.view));
            for (QWidget *widget : controls.widgets())
                QCOMPARE(widget->isVisible(), page == PageWhois);
            QCOMPARE(controls.viewLabel->isEnabled(), page == PageWhois);
        }
        QVERIFY(dialog->pageControls(PageLocalInfo).inputLabel->isEnabled()); // only hidden
        QCOMPARE(dialog->pageControls(PageWhois).inputLabel->text(), QStringLiteral("&Query:"));

        dialog->SelectPage(PageServices);
        QCOMPARE(tabs->currentIndex(), int(PageServices));
        QCOMPARE(dialog->pageControls(PageServices).button->text(), QStringLiteral("Check"));
    }

    void layoutFollowsTheEdges_data()
    {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("first size") << QSize(0, 0);
        QTest::newRow("wider") << QSize(300, 0);
        QTest::newRow("taller") << QSize(0, 250);
        QTest::newRow("both") << QSize(517, 311);
    }
    void layoutFollowsTheEdges()
    {
        QFETCH(QSize, grow);
        const QSize first = dialog->minimumSize();
        dialog->resize(first + grow);
        const QSize client = dialog->size();
        QCOMPARE(client, first + grow);
        const EdgeMargins margins = dialog->edgeMargins();
        // A page is laid out when it is shown, in the window's terms.
        const auto inWindow = [&](const QWidget *widget) {
            return QRect(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
        };
        for (int page = 0; page < PageCount; ++page) {
            dialog->SelectPage(page);
            const PageControls &controls = dialog->pageControls(page);
            if (controls.besideButton) {
                // A page's own box (Trace's Watch) stands between its input and its button.
                QVERIFY(inWindow(controls.input).right() < inWindow(controls.besideButton).left());
                QVERIFY(inWindow(controls.besideButton).right() < inWindow(controls.button).left());
            } else if (page != PageScanner) {
                QCOMPARE(client.width() - inWindow(controls.input).right() - 1, margins.input);
                QVERIFY(inWindow(controls.input).right() < inWindow(controls.button).left());
            }
            QCOMPARE(client.width() - inWindow(controls.button).right() - 1, margins.button);
            QCOMPARE(client.width() - inWindow(controls.view).right() - 1, margins.viewRight);
            // The latency graph, where a page has one, lies under the view at its bottom edge.
            const QWidget *lowest = controls.graph ? static_cast<QWidget *>(controls.graph) : controls.view;
            QCOMPARE(client.height() - inWindow(lowest).bottom() - 1, margins.viewBottom);
            if (controls.graph) {
                QVERIFY(inWindow(controls.view).bottom() < inWindow(controls.graph).top());
                QCOMPARE(inWindow(controls.graph).width(), inWindow(controls.view).width());
            }
            QVERIFY(inWindow(controls.view).top() > inWindow(controls.button).bottom());
            QVERIFY(inWindow(controls.input).top() >= dialog->menuBar()->geometry().bottom());
        }
        // A minimised window reports no size: nothing moves.
        dialog->SelectPage(PagePing);
        const QRect before = ping().view->geometry();
        dialog->tabPage(PagePing)->layout()->setGeometry(QRect());
        QCOMPARE(ping().view->geometry(), before);
    }

    void neverSmallerThanFirstSize()
    {
        const QSize first = dialog->minimumSize();
        dialog->resize(first / 2);
        QCOMPARE(dialog->size(), first);
    }

    void pingShowsRepliesAndRemembersHost()
    {
        REQUIRE_PRIVATE_NETWORK();
        startPing(QStringLiteral("127.0.0.1"), 5);
        waitForPingToEnd();
        ResponseView *tree = ping().tree;
        QCOMPARE(tree->log().runCount(), 1);
        const LogLine *top = tree->log().run(0);
        QCOMPARE(top->text(0), QStringLiteral("127.0.0.1"));
        QVERIFY(tree->isOpen(top));
        QCOMPARE(withoutRoundTrips(childTexts(top).mid(0, 5).join(QLatin1Char('\n'))),
                 QStringList(5, QStringLiteral("Reply from 127.0.0.1: Host is alive (# ms)")).join(QLatin1Char('\n')));
        QVERIFY(childTexts(top).at(5).startsWith(QLatin1String("Sent 5, received 5, lost 0 (0%); RTT")));
        for (int i = 0; i < 5; ++i) {
            const QStringList details = childTexts(top->child(i));
            QCOMPARE(details.size(), 3);
            QCOMPARE(details[0], QStringLiteral("Packet size: 32 bytes"));
            QVERIFY(details[1].startsWith(QLatin1String("RTT: ")));
            QCOMPARE(details[2], QStringLiteral("TTL: 64"));
        }
        QVERIFY(ping().button->isEnabled());
        QCOMPARE(ping().box->count(), 1);
        QCOMPARE(ping().box->itemText(0), QStringLiteral("127.0.0.1"));

        // A second run adds a second top line below the first.
        startPing(QStringLiteral("127.0.0.1"), 1);
        waitForPingToEnd();
        QCOMPARE(tree->log().runCount(), 2);
        QCOMPARE(ping().box->count(), 1);
    }

    void pingAndTraceAtOnceKeepToTheirOwnTrees()
    {
        REQUIRE_PRIVATE_NETWORK();
        dialog->state().options.pingTrace.packetsToSend = 20;
        driver.start(PagePing, QStringLiteral("127.0.0.1"));
        driver.start(PageTrace, QStringLiteral("127.0.0.1"));
        QVERIFY(driver.waitForEnd(PagePing));
        QVERIFY(driver.waitForEnd(PageTrace));
        const LogLine *ping = driver.page(PagePing).tree->log().run(0);
        const LogLine *trace = driver.page(PageTrace).tree->log().run(0);
        QCOMPARE(driver.page(PagePing).tree->log().runCount(), 1);
        QCOMPARE(driver.page(PageTrace).tree->log().runCount(), 1);
        QCOMPARE(withoutRoundTrips(childTexts(ping).mid(0, 20).join(QLatin1Char('\n'))),
                 QStringList(20, QStringLiteral("Reply from 127.0.0.1: Host is alive (# ms)")).join(QLatin1Char('\n')));
        QCOMPARE(childTexts(ping).size(), 21); // and the summary
        QCOMPARE(childTexts(trace), QStringList{QStringLiteral("localhost [127.0.0.1]")});
        QCOMPARE(trace->text(0), QStringLiteral("Trace route to 127.0.0.1"));
    }

    // The lines carry what they mean, so the menus' rules work on the real tree.
    void menusReadTheLinesAndThePages()
    {
        REQUIRE_PRIVATE_NETWORK();
        QCOMPARE(dialog->menuBar()->actions().size(), 4); // File, View, Tools, Help
        QMenu *file = dialog->menuBar()->actions().at(0)->menu();
        QMenu *tools = dialog->menuBar()->actions().at(2)->menu();
        QCOMPARE(tools->actions().at(PageTrace)->data().toInt(), 32776);
        dialog->SelectPage(PageTrace);
        QVERIFY(tools->actions().at(PageTrace)->isChecked());
        QVERIFY(!tools->actions().at(PagePing)->isChecked());

        startPing(QString::fromLatin1(kSilentAddress), 50, 1);
        QTRY_COMPARE(ping().button->text(), QStringLiteral("Stop"));
        emit file->aboutToShow();
        QMenu *clear = nullptr; // File > Clear
        for (QAction *action : file->actions())
            if (action->menu())
                clear = action->menu();
        QVERIFY(clear);
        QVERIFY(!clear->isEnabled()); // the page's own tool runs
        QTest::mouseClick(ping().button, Qt::LeftButton);
        waitForPingToEnd();

        startPing(QStringLiteral("127.0.0.1"), 1);
        waitForPingToEnd();
        const LogLine *top = ping().tree->log().run(1);
        const SendToChoice choice = chooseSendTo(toolEntry(PagePing).sendTo, responseLineOf(top));
        QVERIFY(choice.usable);
        QCOMPARE(choice.text, QStringLiteral("127.0.0.1"));
        QVERIFY(choice.scannerAllowed);
        QVERIFY(!chooseSendTo(toolEntry(PagePing).sendTo, responseLineOf(top->child(0))).usable);
        QCOMPARE(responseLineOf(top->child(0)).image, int(ImageSuccess));

        emit file->aboutToShow();
        QVERIFY(clear->isEnabled());
        QVERIFY(clear->actions().at(0)->isEnabled());
        QVERIFY(clear->actions().at(1)->isEnabled());
        clear->actions().at(0)->trigger(); // Current Tab
        QCOMPARE(ping().tree->log().runCount(), 0);
        QCOMPARE(ping().box->count(), 0);
        emit file->aboutToShow();
        QVERIFY(!clear->isEnabled()); // nothing left anywhere
    }

    void enterStartsTheCurrentTool()
    {
        REQUIRE_PRIVATE_NETWORK();
        dialog->state().options.pingTrace.packetsToSend = 1;
        dialog->SelectPage(PagePing);
        ping().box->setEditText(QStringLiteral("127.0.0.1"));
        ping().box->lineEdit()->setFocus();
        QTest::keyClick(ping().box->lineEdit(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        waitForPingToEnd();
        QCOMPARE(ping().tree->log().runCount(), 1);
    }

    void refusedTargets_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty host") << int(PagePing) << ""
                                    << "Orvane|Unrecognized host data!";
        QTest::newRow("leading blank") << int(PagePing) << " 127.0.0.1"
                                       << "Orvane|Unrecognized host data!";
        QTest::newRow("blank query") << int(PageFinger) << "   "
                                     << "Orvane|Unrecognized host data!";
        QTest::newRow("empty server") << int(PageDaytime) << ""
                                      << "Orvane|Unrecognized server data!";
        QTest::newRow("blank server") << int(PageTime) << " x"
                                      << "Orvane|Unrecognized server data!";
        QTest::newRow("services host") << int(PageServices) << ""
                                       << "Orvane|Unrecognized host data!";
    }
    void refusedTargets()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageCatcher catcher;
        dialog->SelectPage(page);
        const PageControls &controls = dialog->pageControls(page);
        controls.box->setEditText(text);
        QTest::mouseClick(controls.button, Qt::LeftButton);
        QCOMPARE(catcher.texts, QStringList{message});
        QVERIFY(!dialog->state().tools[page].running);
        QCOMPARE(controls.tree ? controls.tree->log().runCount() : 0, 0);
        QCOMPARE(controls.box->count(), 0);
    }

    void stopEndsAfterTheCurrentEcho()
    {
        REQUIRE_PRIVATE_NETWORK();
        startPing(QString::fromLatin1(kSilentAddress), 50, 1);
        QTRY_COMPARE(ping().button->text(), QStringLiteral("Stop"));
        QVERIFY(ping().button->isEnabled());
        QTest::mouseClick(ping().button, Qt::LeftButton);
        QVERIFY(!ping().button->isEnabled());
        waitForPingToEnd();
        QVERIFY(ping().button->isEnabled());
        const LogLine *top = ping().tree->log().run(0);
        QCOMPARE(top->text(0), QString::fromLatin1(kSilentAddress));
        QCOMPARE(
            childTexts(top),
            (QStringList{"Request timed out", "Sent 1, received 0, lost 1 (100%); RTT min/avg/max/mdev -/-/-/- ms"}));
        QCOMPARE(dialog->state().tools[PagePing].keepGoing.load(), 1);
    }

    void closingWhileAToolRunsEndsPromptly()
    {
        REQUIRE_PRIVATE_NETWORK();
        startPing(QString::fromLatin1(kSilentAddress), 50, 2);
        QTRY_COMPARE(ping().button->text(), QStringLiteral("Stop"));
        // Closing asks first; left open, the run goes on.
        {
            MessageCatcher declining(QMessageBox::No);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QCOMPARE(declining.texts.size(), 1);
            QVERIFY2(declining.texts.first().contains(QLatin1String("Close Orvane anyway?")),
                     qPrintable(declining.texts.first()));
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(ping().button->text(), QStringLiteral("Stop"));
        MessageCatcher closing(QMessageBox::Yes);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(closing.texts.size(), 1);
        dialog.reset();
        QVERIFY(timer.elapsed() < 500);
        // The worker notices within one echo and ends without its window.
        QTRY_COMPARE_WITH_TIMEOUT(liveWorkerThreads(), 0, 5000);
    }

    void escapeClosesEnterDoesNot()
    {
        dialog->SelectPage(PageLocalInfo);
        const int shownLines = dialog->pageControls(PageLocalInfo).tree->log().runCount();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->pageControls(PageLocalInfo).tree->log().runCount(), shownLines); // refreshed, not added
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void missingIcmpLibraryClosesTheWindow_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("message");
        QTest::newRow("no library") << "/nonexistent/libicmp.so"
                                    << "Orvane|Unable to locate ICMP.DLL!";
        QTest::newRow("no functions") << "libm.so.6"
                                      << "Orvane|Unable to locate required API functions!";
    }
    void missingIcmpLibraryClosesTheWindow()
    {
        QFETCH(QString, library);
        QFETCH(QString, message);
        MessageCatcher catcher;
        SocketLayerInfo socketLayer;
        CMainDlg broken(socketLayer, library);
        QCOMPARE(catcher.texts, QStringList{message});
        QVERIFY(!broken.icmpLoaded());
        QTimer::singleShot(5000, &broken, [&] { broken.done(99); });
        QCOMPARE(broken.exec(), int(QDialog::Rejected)); // closes by itself, at once
    }
};

ORVANE_NETWORK_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"

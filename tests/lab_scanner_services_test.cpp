// The Scanner and Services pages against the lab: live, silent and rejected
// hosts, open, closed, filtered and silent services.

#include "ipaddressfield.h"
#include "lab.h"
#include "pagetoolview.h"
#include "scannertab.h"
#include "windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>

#include <unistd.h>
#include "hardwareaddress.h"
#include "responseview.h"
#include "scanrow.h"
#include "runstatistics.h"

namespace {

// One Scanner row as "name | address | status | icon", an answer's round
// trip (checked against its record) as "RTT".
QString rowText(const LogLine *row)
{
    QString status = row->text(2);
    if (const auto roundTripUs = row->record().roundTripUs) {
        const QString shown = QStringLiteral(" (%1 ms)").arg(millisecondsText(*roundTripUs / 1000.0));
        if (status.endsWith(shown))
            status.replace(shown, QStringLiteral(" (RTT)"));
    }
    return QStringLiteral("%1 | %2 | %3 | %4").arg(row->text(0), row->text(1), status).arg(row->image());
}

} // namespace

class LabScannerServicesTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

    ResponseView *list() { return driver.page(PageScanner).tree; }
    ScannerOptions &scanner() { return driver.window().state().options.scanner; }

    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < list()->log().runCount(); ++i)
            texts << rowText(list()->log().run(i));
        return texts;
    }

    bool sweep(const QString &start, bool ascending, bool statusChecks, int retries = 0, int atOnce = 1,
               const QList<uint16_t> &tcpPorts = {})
    {
        scanner().tcpFallback = !tcpPorts.isEmpty();
        scanner().tcpPorts = tcpPorts;
        scanner().parallel = atOnce;
        scanner().ascending = ascending;
        scanner().enabled = statusChecks;
        scanner().timeout = 1;
        scanner().retries = retries;
        driver.window().SelectPage(PageScanner);
        driver.tab<ScannerTab>(PageScanner).address()->setText(start);
        QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
        return driver.waitForEnd(PageScanner);
    }

    const LogLine *checkServices(const QString &host, const QList<ServiceEntry> &services)
    {
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.window().state().options.services.services = services;
        return driver.runToEnd(PageServices, host);
    }

private slots:
    void init()
    {
        REQUIRE_LAB();
        QVERIFY(driver.open());
    }
    void cleanup() { QVERIFY(driver.close()); }

    void sweepUpToTheLastByte()
    {
        QVERIFY(sweep(QStringLiteral("198.18.3.250"), true, false));
        QStringList expected;
        for (int last = 250; last <= 255; ++last)
            expected << QStringLiteral("Could not get host name | 198.18.3.%1 | N/A | 3").arg(last);
        QCOMPARE(rows(), expected);
        QCOMPARE(driver.tab<ScannerTab>(PageScanner).address()->text(), QStringLiteral("198.18.3.250")); // as asked
        QCOMPARE(driver.page(PageScanner).button->text(), QStringLiteral("Start"));
    }

    void sweepEndsAtEitherEnd_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("255 upwards") << "198.18.3.255" << true;
        QTest::newRow("0 downwards") << "198.18.3.0" << false;
    }
    void sweepEndsAtEitherEnd()
    {
        QFETCH(QString, start);
        QFETCH(bool, ascending);
        QVERIFY(sweep(start, ascending, false));
        QCOMPARE(list()->log().runCount(), 1);
        QCOMPARE(list()->log().run(0)->text(1), start);
        // A new sweep takes the view; the old rows stay in the log.
        list()->scrollToBottom();
        QVERIFY(sweep(start, ascending, false));
        QCOMPARE(list()->log().runCount(), 2);
        QCOMPARE(list()->model()->rowCount(), 1);
        QCOMPARE(list()->lineAt(QPoint(1, 1)), list()->log().run(1));
    }

    void statusChecks()
    {
        QVERIFY(sweep(QString::fromLatin1(lab::kSilentServer), false, true));
        QCOMPARE(rows(),
                 (QStringList{"silent.lab.test | 198.18.3.3 | No answer from host | 6",
                              "srv.lab.test | 198.18.3.2 | Host is alive (RTT) | 0",
                              "r2-out.lab.test | 198.18.3.1 | Host is alive (RTT) | 0",
                              "Could not get host name | 198.18.3.0 | Destination host unreachable | 3",
                              "2 of 4 answering |  |  | 4"}));
    }

    // The address field takes IPv6 too: a range, swept in either direction.
    void statusChecksOverIpv6()
    {
        QVERIFY(sweep(QStringLiteral("%1-%2").arg(lab::kServerV6, lab::kSilentServerV6), true, true));
        QCOMPARE(rows(),
                 (QStringList{"dual.lab.test | 2001:2:0:3::2 | Host is alive (RTT) | 0",
                              "Could not get host name | 2001:2:0:3::3 | No answer from host | 3",
                              "1 of 2 answering |  |  | 4"}));
        QCOMPARE(driver.tab<ScannerTab>(PageScanner).address()->text(), QStringLiteral("2001:2:0:3::2-2001:2:0:3::3"));
    }

    // Stop during the first address: the sweep ends after it, and the echoes
    // it sent are counted where they arrive.
    void stopAfterOneAddressCountingEchoes_data()
    {
        QTest::addColumn<int>("retries");
        QTest::newRow("no retries") << 0;
        QTest::newRow("two retries") << 2;
    }
    void stopAfterOneAddressCountingEchoes()
    {
        QFETCH(int, retries);
        const int swallowedBefore = countedServerEchoes();
        scanner().parallel = 1; // one address at a time: Stop comes during the first
        scanner().ascending = false;
        scanner().enabled = true;
        scanner().timeout = 1;
        scanner().retries = retries;
        driver.window().SelectPage(PageScanner);
        driver.tab<ScannerTab>(PageScanner).address()->setText(QString::fromLatin1(lab::kCountedServer));
        QPushButton *button = driver.page(PageScanner).button;
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(button->text() == QLatin1String("Stop") && button->isEnabled());
        // Stop during the first address, not before it starts (a loaded machine may be slow to begin it).
        if (swallowedBefore >= 0)
            QTRY_VERIFY(countedServerEchoes() > swallowedBefore);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QVERIFY(driver.waitForEnd(PageScanner));
        QCOMPARE(
            rows(),
            (QStringList{"counted.lab.test | 198.18.3.4 | No answer from host | 6", "0 of 1 answering |  |  | 4"}));
        if (swallowedBefore >= 0) // root only
            QCOMPARE(countedServerEchoes() - swallowedBefore, retries + 1);
    }

    void noStatusChecksSendNoEcho()
    {
        const int swallowedBefore = countedServerEchoes();
        QVERIFY(sweep(QString::fromLatin1(lab::kCountedServer), false, false, 5));
        QCOMPARE(rows().first(), QStringLiteral("counted.lab.test | 198.18.3.4 | N/A | 0"));
        QCOMPARE(rows().size(), 5);
        if (swallowedBefore >= 0)
            QCOMPARE(countedServerEchoes(), swallowedBefore);
    }

    // Many addresses at once give what one at a time gives, row for row.
    void parallelSweepGivesTheSameRows_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("statusChecks");
        QTest::addColumn<int>("retries");
        QTest::newRow("down, status checks") << "198.18.3.4" << false << true << 0;
        QTest::newRow("down, one retry") << "198.18.3.3" << false << true << 1;
        QTest::newRow("up, names only") << "198.18.3.250" << true << false << 0;
    }
    void parallelSweepGivesTheSameRows()
    {
        QFETCH(QString, start);
        QFETCH(bool, ascending);
        QFETCH(bool, statusChecks);
        QFETCH(int, retries);
        QVERIFY(sweep(start, ascending, statusChecks, retries, 1));
        const QStringList oneAtATime = rows();
        driver.window().ClearAllPages();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(sweep(start, ascending, statusChecks, retries, 255));
        QStringList parallel = rows();
        if (statusChecks) // the same range again
            QCOMPARE(parallel.takeLast(), QStringLiteral("0 new, 0 gone since the last scan |  |  | 4"));
        QCOMPARE(parallel, oneAtATime);
        // The silent addresses wait out their timeouts together.
        if (statusChecks)
            QVERIFY2(timer.elapsed() < 1000 * (retries + 1) + 900, qPrintable(QString::number(timer.elapsed())));
    }

    // Hosts on the client's own link come with their hardware addresses and
    // makers; one that drops echoes is found by a refused connection.
    void hostsOnTheClientsLink()
    {
        QVERIFY(sweep(QStringLiteral("198.18.4.14"), false, true, 0, 255, {22}));
        QStringList shown;
        for (int i = 0; i < 5; ++i) {
            const LogLine *row = list()->log().run(i);
            shown << QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(row->text(1), row->text(2).section(QLatin1Char(' '), 0, 2), row->text(3), row->text(4));
            QCOMPARE(hardwareAddressText(row->record().scan.hardware), row->text(3));
        }
        QCOMPARE(shown,
                 (QStringList{"198.18.4.14 | No answer from |  | ",
                              "198.18.4.13 | alive (refused 22) | 02:00:5e:00:00:13 | ",
                              "198.18.4.12 | Host is alive | 20:85:93:b1:23:45 | IOG Products LLC",
                              "198.18.4.11 | Host is alive | 00:00:0c:12:34:56 | Cisco Systems, Inc",
                              "198.18.4.10 | No answer from |  | "}));
        // The client's own address answers too, without a hardware address of its own.
        QCOMPARE(list()->log().run(15)->text(), QStringLiteral("4 of 15 answering"));
    }

    // A header click sorts the rows by what they hold (addresses as
    // addresses), the count line staying last; "Answering only" hides the rest.
    void sortAndFilter()
    {
        QVERIFY(sweep(QStringLiteral("198.18.4.14"), false, true, 0, 255, {22}));
        ResponseView *view = list();
        const auto shown = [view](int column) {
            QStringList texts;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts << view->lineOf(view->model()->index(row, 0))->text(column);
            return texts;
        };
        QCOMPARE(shown(ScanAddressColumn).first(), QStringLiteral("198.18.4.14")); // in sweep order
        QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {},
                          QPoint(view->header()->sectionViewportPosition(ScanAddressColumn) + 5, 5));
        QStringList ascending;
        for (int last = 0; last <= 14; ++last)
            ascending << QStringLiteral("198.18.4.%1").arg(last);
        QCOMPARE(shown(ScanAddressColumn), ascending + QStringList{QString()});
        QCOMPARE(shown(ScanNameColumn).last(), QStringLiteral("4 of 15 answering"));

        // The box stands between the address and the button, clear of both.
        const ScannerTab &page = driver.tab<ScannerTab>(PageScanner);
        QVERIFY(page.answeringOnly()->isVisible());
        QVERIFY(!page.answeringOnly()->geometry().intersects(page.address()->geometry()));
        QVERIFY(!page.answeringOnly()->geometry().intersects(page.controls().button->geometry()));
        driver.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&driver.window()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);      // "Answering o&nly"
        QTRY_VERIFY(driver.tab<ScannerTab>(PageScanner).answeringOnly()->isChecked()); // a mnemonic's click is animated
        QCOMPARE(shown(ScanAddressColumn),
                 (QStringList{"198.18.4.1", "198.18.4.11", "198.18.4.12", "198.18.4.13", QString()}));
        QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {},
                          QPoint(view->header()->sectionViewportPosition(ScanMacColumn) + 5, 5));
        // A row with no MAC comes after those with one, whichever way they are sorted.
        QCOMPARE(shown(ScanMacColumn),
                 (QStringList{"00:00:0c:12:34:56", "02:00:5e:00:00:13", "20:85:93:b1:23:45", "", ""}));
        QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {},
                          QPoint(view->header()->sectionViewportPosition(ScanMacColumn) + 5, 5));
        QCOMPARE(shown(ScanMacColumn),
                 (QStringList{"20:85:93:b1:23:45", "02:00:5e:00:00:13", "00:00:0c:12:34:56", "", ""}));
        QTest::mouseClick(driver.tab<ScannerTab>(PageScanner).answeringOnly(), Qt::LeftButton);
        QCOMPARE(view->model()->rowCount(), 16);

        // From the keyboard: the context menu's "Sort By"; the same column again turns the order round.
        const auto sortBy = [this](const QString &column) {
            std::unique_ptr<QMenu> menu(driver.window().contextMenu(PageScanner, QPoint(5, 5)));
            for (QAction *item : menu->actions())
                if (item->menu() && item->text() == QLatin1String("Sort &By"))
                    for (QAction *choice : item->menu()->actions())
                        if (choice->text() == column)
                            return choice->trigger();
            QFAIL(qPrintable(column));
        };
        sortBy(QStringLiteral("Address"));
        QCOMPARE(shown(ScanAddressColumn).first(), QStringLiteral("198.18.4.0"));
        sortBy(QStringLiteral("Address"));
        QCOMPARE(shown(ScanAddressColumn).first(), QStringLiteral("198.18.4.14"));
        QCOMPARE(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        sortBy(QStringLiteral("&Sweep Order"));
        QCOMPARE(shown(ScanAddressColumn).mid(0, 2), (QStringList{"198.18.4.14", "198.18.4.13"}));
    }

    // The list's menu discovers the hosts on a link: one echo to all nodes,
    // then the neighbours that made themselves known, each checked again.
    void discoverOnALink()
    {
        scanner().enabled = true;
        scanner().timeout = 1;
        scanner().tcpFallback = false;
        driver.window().SelectPage(PageScanner);
        std::unique_ptr<QMenu> menu(driver.window().contextMenu(PageScanner, QPoint(5, 5)));
        QAction *discover = nullptr;
        for (QAction *item : menu->actions())
            if (item->menu() && item->text() == QLatin1String("Discover on &Link"))
                for (QAction *link : item->menu()->actions())
                    if (link->text() == QLatin1String("br0"))
                        discover = link;
        QVERIFY(discover);
        discover->trigger();
        QVERIFY(driver.waitForEnd(PageScanner));
        QStringList answering;
        for (int i = 0; i < list()->log().runCount(); ++i) {
            const LogLine *row = list()->log().run(i);
            if (row->text(ScanAddressColumn).startsWith(QLatin1String("fe80:")) && isAnsweringRow(row->record()))
                answering << row->text(ScanAddressColumn) + QLatin1Char(' ') + row->text(ScanVendorColumn);
        }
        QCOMPARE(answering,
                 (QStringList{"fe80::200:cff:fe12:3456%br0 Cisco Systems, Inc",
                              "fe80::2285:93ff:feb1:2345%br0 IOG Products LLC"}));
    }

    // A second scan of the range marks the host that came and the one that
    // went (addresses the client takes on and gives up on its own link).
    void comparedWithTheLastScan()
    {
        if (geteuid() != 0)
            QSKIP("changes the client's addresses: root only");
        const auto address = [](const char *verb, const char *host) {
            return QProcess::execute(QStringLiteral("ip"),
                                     {QStringLiteral("addr"), QLatin1String(verb), QLatin1String(host),
                                      QStringLiteral("dev"), QStringLiteral("br0")});
        };
        QCOMPARE(address("add", "198.18.4.5/32"), 0);
        const bool first = sweep(QStringLiteral("198.18.4.9"), false, true, 0, 255, {22});
        address("del", "198.18.4.5/32");
        QCOMPARE(address("add", "198.18.4.6/32"), 0);
        const bool second = first && sweep(QStringLiteral("198.18.4.9"), false, true, 0, 255, {22});
        address("del", "198.18.4.6/32");
        QVERIFY(first && second);
        const RunLog &log = list()->log();
        QCOMPARE(log.runCount(), 2 * 11 + 1);
        QCOMPARE(log.run(10)->text(), QStringLiteral("2 of 10 answering")); // the first: no comparison
        QStringList marked;
        for (int i = 11; i < 21; ++i)
            if (!log.run(i)->text(ScanChangeColumn).isEmpty())
                marked << log.run(i)->text(ScanAddressColumn) + QLatin1Char(' ') + log.run(i)->text(ScanChangeColumn);
        QCOMPARE(marked, (QStringList{"198.18.4.6 new", "198.18.4.5 gone"}));
        QCOMPARE(log.run(21)->text(), QStringLiteral("2 of 10 answering"));
        QCOMPARE(log.run(22)->text(), QStringLiteral("1 new, 1 gone since the last scan"));
        QCOMPARE(log.run(14)->record().scan.change, ScanChange::New);
    }

    // When no echo answers, a port that accepts or refuses a connection
    // shows the host is there; the ports end with the echo's timeout.
    void hostsThatDropEchoes_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<uint16_t>>("ports");
        QTest::addColumn<QString>("status");
        QTest::newRow("open port") << lab::kNoPing << QList<uint16_t>{13} << "alive (TCP 13)";
        QTest::newRow("refused port") << lab::kNoPing << QList<uint16_t>{22} << "alive (refused 22)";
        QTest::newRow("filtered, then open") << lab::kNoPing << QList<uint16_t>{9, 13} << "alive (TCP 13)";
        QTest::newRow("only filtered") << lab::kNoPing << QList<uint16_t>{9} << "No answer from host";
        QTest::newRow("no ports tried") << lab::kNoPing << QList<uint16_t>{} << "No answer from host";
        QTest::newRow("silent host") << lab::kSilentServer << QList<uint16_t>{22, 80} << "No answer from host";
        QTest::newRow("on the link") << "198.18.4.13" << QList<uint16_t>{80} << "alive (TCP 80)";
        QTest::newRow("echo first") << lab::kServer << QList<uint16_t>{22} << "Host is alive";
    }
    void hostsThatDropEchoes()
    {
        QFETCH(QString, host);
        QFETCH(QList<uint16_t>, ports);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(sweep(host, false, true, 1, 255, ports));
        QVERIFY2(timer.elapsed() < 2 * 1000 + 900, qPrintable(QString::number(timer.elapsed())));
        const LogLine *row = list()->log().run(0);
        // An echo's round trip is left out.
        QTEST(row->record().roundTripUs ? row->text(2).section(QLatin1String(" ("), 0, 0) : row->text(2), "status");
    }

    void stopDuringAParallelSweepLeavesNothingPending()
    {
        scanner().parallel = 255;
        scanner().enabled = true;
        scanner().timeout = 2;
        scanner().retries = 0;
        scanner().ascending = true;
        driver.window().SelectPage(PageScanner);
        driver.tab<ScannerTab>(PageScanner).address()->setText(QStringLiteral("198.18.3.0"));
        QPushButton *button = driver.page(PageScanner).button;
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(list()->log().runCount() >= 3);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageScanner, 10000));
        const int rows = list()->log().runCount() - 1;
        QVERIFY(list()->log().run(rows)->text().endsWith(QStringLiteral(" of %1 answering").arg(rows)));
        for (int i = 0; i < rows; ++i) {
            const LogLine *row = list()->log().run(i);
            QVERIFY2(row->image() != ImageProgress && !row->text(2).isEmpty(), qPrintable(rowText(row)));
            QCOMPARE(row->text(1), QStringLiteral("198.18.3.%1").arg(i)); // in sweep order
        }
    }

    void servicesOfTheServer()
    {
        QElapsedTimer timer;
        timer.start();
        const LogLine *top = checkServices(QString::fromLatin1(lab::kServer),
                                           {{"7", "TCP", "Echo"},
                                            {"10", "TCP", "Closed"},
                                            {"9", "TCP", "Filtered"},
                                            {"7", "UDP", "Echo"},
                                            {"10", "UDP", "Closed"},
                                            {"9", "Datagram", "Silent"},
                                            {"x7", "TCP", "Not a number"},
                                            {"1234567", "TCP", "Too large"}});
        QVERIFY(top);
        QCOMPARE(top->text(0), QString::fromLatin1(lab::kServer));
        QCOMPARE(childTexts(top),
                 (QStringList{"Port 7 (Echo): Yes", "Port 10 (Closed): No", "Port 9 (Filtered): No",
                              "Port 7 (Echo): Yes", "Port 10 (Closed): No", "Port 9 (Silent): No",
                              "Port x7 (Not a number): No", "Port 1234567 (Too large): No"}));
        const QStringList refused{"Error: 10061", "Code: WSAECONNREFUSED", "Description: Connection refused"};
        const QStringList timedOut{"Error: 10060", "Code: WSAETIMEDOUT", "Description: Connection timed out"};
        QCOMPARE(childTexts(top->child(1)), refused);
        QCOMPARE(childTexts(top->child(2)), timedOut);
        QCOMPARE(childTexts(top->child(4)), refused);
        QCOMPARE(childTexts(top->child(5)), timedOut);
        QCOMPARE(childTexts(top->child(6)), refused); // port 0
        QCOMPARE(top->child(0)->image(), int(ImageSuccess));
        QCOMPARE(top->child(1)->image(), int(ImageFailure));
        // The filtered port waits out the echo timeout, the silent datagram one second.
        QVERIFY2(timer.elapsed() >= 2000 && timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(driver.page(PageServices).box->itemText(0), QString::fromLatin1(lab::kServer));
    }

    void hostsThatGetNoServiceLines_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("silent host")
            << lab::kSilentServer
            << "No echo reply from 198.18.3.3 in 1 s: not connecting (Ping before connecting is on)";
        QTest::newRow("rejected host") << "198.18.50.1"
                                       << "Reply from 198.18.1.1: Destination host unreachable";
        QTest::newRow("unknown name") << lab::kUnknownName << "Host lookup failed";
    }
    void hostsThatGetNoServiceLines()
    {
        QFETCH(QString, host);
        QFETCH(QString, firstLine);
        const LogLine *top = checkServices(host, {{"7", "TCP", "Echo"}});
        QVERIFY(top);
        QCOMPARE(childTexts(top), QStringList{firstLine});
        QCOMPARE(top->text(0), host);
        QCOMPARE(driver.page(PageServices).button->text(), QStringLiteral("Check"));
    }

    void stopKeepsTheLinesSoFar()
    {
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.window().state().options.services.services = QList<ServiceEntry>(5, {"9", "TCP", "Filtered"});
        driver.start(PageServices, QString::fromLatin1(lab::kServer));
        ResponseView *tree = driver.page(PageServices).tree;
        QTRY_COMPARE(tree->log().runCount() == 1 ? tree->log().run(0)->childCount() : 0, 1);
        QPushButton *button = driver.page(PageServices).button;
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageServices));
        // The service under way when Stop came, if any, still gets its line.
        const int lines = tree->log().run(0)->childCount();
        QVERIFY2(lines == 1 || lines == 2, qPrintable(QString::number(lines)));
        QCOMPARE(tree->log().run(0)->text(0), QString::fromLatin1(lab::kServer));
        QCOMPARE(button->text(), QStringLiteral("Check"));
    }

    void refusedStarts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty host") << "" << true << "Orvane|Unrecognized host data!";
        QTest::newRow("leading blank") << " srv" << false << "Orvane|Unrecognized host data!";
        QTest::newRow("empty list") << "srv" << true << "Orvane|Unrecognized services data!";
    }
    void refusedStarts()
    {
        QFETCH(QString, host);
        QFETCH(bool, emptyList);
        QFETCH(QString, message);
        if (emptyList)
            driver.window().state().options.services.services.clear();
        MessageCatcher catcher;
        driver.start(PageServices, host);
        QCOMPARE(catcher.texts, QStringList{message});
        QCOMPARE(driver.page(PageServices).tree->log().runCount(), 0);
        QVERIFY(!driver.window().state().tools[PageServices].running);
    }
};

ORVANE_LAB_TEST_MAIN(LabScannerServicesTest)
#include "lab_scanner_services_test.moc"

// The options sheet and its four pages, driven through their widgets.

#include "optionssheet.h"
#include "optiontable.h"
#include "pingpage.h"
#include "privatenet.h"
#include "scannerpage.h"
#include "servicedialogs.h"
#include "servicespage.h"
#include "whoisdialogs.h"
#include "whoispage.h"
#include "responseview.h"
#include "windowdriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Does action to the next modal dialog of type Dialog as soon as it opens.
template <typename Dialog> void whenOpen(std::function<void(Dialog *)> action)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

void typeServer(const QString &name)
{
    whenOpen<CWhoisServerDlg>([name](CWhoisServerDlg *dialog) {
        dialog->field()->setText(name);
        dialog->accept();
    });
}

void typeService(const ServiceEntry &entry)
{
    whenOpen<CServiceDlg>([entry](CServiceDlg *dialog) {
        dialog->port()->edit()->setText(entry.port);
        dialog->protocol()->setCurrentText(entry.protocol);
        dialog->description()->setText(entry.description);
        dialog->accept();
    });
}

// The Ping/Trace page's number fields, in its order.
const char *const kPingFields[] = {"Packets to Send", "Ping Timeout",   "Packet Size",
                                   "Number of Hops",  "Trace Parallel", "Watch Interval"};
// What follows the status check's "Enabled".
const char *const kStatusCheckKeys[] = {"Scanner Timeout", "Retries", "Scanner Parallel", "Try TCP Ports"};

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OptionValues> values;
    std::unique_ptr<COptionsSheet> sheet;

    COptionsSheet &open(int firstPage)
    {
        sheet = std::make_unique<COptionsSheet>(*values, firstPage);
        sheet->show();
        sheet->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(sheet.get())); }();
        return *sheet;
    }
    template <typename Page> Page *show(int position)
    {
        sheet->tabs()->setCurrentIndex(position);
        return static_cast<Page *>(sheet->page(position));
    }
    const DeclaredControls &pageControls(int position)
    {
        COptionsPage *page = sheet->page(position);
        switch (position) {
        case PingTracePosition: return static_cast<CPingPage *>(page)->controls();
        case WhoisPosition: return static_cast<CWhoisPage *>(page)->controls();
        default: return static_cast<CScannerPage *>(page)->controls();
        }
    }
    void press(QDialogButtonBox::StandardButton which)
    {
        QDialogButtonBox *box = sheet->findChild<QDialogButtonBox *>();
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    }

private slots:
    void init()
    {
        values = std::make_unique<OptionValues>();
        values->whois.servers = defaultWhoisServers();
        values->whois.server = values->whois.servers.first();
        values->services.services = defaultServices();
    }
    void cleanup() { sheet.reset(); }

    // Every option of the table on its page: shown as held, and "Use
    // Default" gives the table's value, which OK keeps.
    void everyOptionOfTheTableOnItsPage_data()
    {
        QTest::addColumn<QString>("key");
        for (const OptionDeclaration &declared : optionTable())
            QTest::newRow(declared.key) << QString::fromLatin1(declared.key);
    }
    void everyOptionOfTheTableOnItsPage()
    {
        QFETCH(QString, key);
        const OptionDeclaration &declared = option(key.toLatin1().constData());
        const int held = declared.useDefault != declared.minimum ? declared.minimum : declared.maximum;
        declared.set(*values, held);
        open(declared.page);
        const DeclaredControls &controls = pageControls(declared.page);
        QVERIFY(controls.control(declared.key));
        QCOMPARE(controls.shown(declared.key), held);
        for (QPushButton *button : sheet->page(declared.page)->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Use De&fault"))
                button->click();
        QCOMPARE(controls.shown(declared.key), declared.useDefault);
        press(QDialogButtonBox::Ok);
        QCOMPARE(declared.get(*values), declared.useDefault);
    }

    void firstPageFollowsTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("position");
        QTest::newRow("Local Info") << int(PageLocalInfo) << 0;
        QTest::newRow("Daytime") << int(PageDaytime) << 0;
        QTest::newRow("Whois") << int(PageWhois) << 1;
        QTest::newRow("Scanner") << int(PageScanner) << 2;
        QTest::newRow("Services") << int(PageServices) << 3;
    }
    void firstPageFollowsTheTab()
    {
        QFETCH(int, tab);
        QFETCH(int, position);
        WindowDriver driver;
        QVERIFY(driver.open());
        driver.window().SelectPage(tab);
        QString seen;
        whenOpen<COptionsSheet>([&](COptionsSheet *opened) {
            seen = QStringLiteral("%1 %2 %3 %4")
                       .arg(opened->windowTitle())
                       .arg(opened->tabs()->currentIndex())
                       .arg(opened->tabs()->tabText(position))
                       .arg(opened->applyButton()->isEnabled());
            opened->reject();
        });
        driver.window().openOptions();
        const char *const captions[] = {"Ping/Trace", "Whois", "Scanner", "Services"};
        // Pages that show the enable rule's state count as changed at once.
        const bool applyAtOnce = position == 1 || position == 2;
        QCOMPARE(seen, QStringLiteral("Options %1 %2 %3").arg(position).arg(captions[position]).arg(applyAtOnce));
        QVERIFY(driver.close());
    }

    void theRowOfPageTabsHasTheFocus()
    {
        open(0);
        QVERIFY(sheet->tabs()->tabBar()->hasFocus());
        QCOMPARE(sheet->tabs()->count(), 4);
    }

    void badValueKeepsTheSheetOpen_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no packets") << 0 << "0"
                                    << "Orvane|Please enter an integer between 1 and 50.";
        QTest::newRow("packet too big") << 2 << "513"
                                        << "Orvane|Please enter an integer between 8 and 512.";
        QTest::newRow("empty timeout") << 1 << ""
                                       << "Orvane|Please enter an integer between 1 and 30.";
    }
    void badValueKeepsTheSheetOpen()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        open(0);
        auto *page = show<CPingPage>(0);
        page->controls().number(kPingFields[field])->edit()->setText(text);
        MessageCatcher catcher;
        press(QDialogButtonBox::Ok);
        QCOMPARE(catcher.texts, QStringList{message});
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->focusWidget(), page->controls().number(kPingFields[field])->edit());
        // Nor can the page be left.
        sheet->tabs()->setCurrentIndex(1);
        QTRY_COMPARE(catcher.texts.size(), 2);
        QCOMPARE(sheet->tabs()->currentIndex(), 0);
        QCOMPARE(values->pingTrace.packetsToSend.load(), 5);
    }

    void fieldsTakeDigitsAndArrows()
    {
        open(0);
        NumberField *packets = show<CPingPage>(0)->controls().number(kPingFields[0]);
        QTest::keyClicks(packets->edit(), QStringLiteral("-x"));
        QCOMPARE(packets->edit()->text(), QStringLiteral("5"));
        QTest::keyClick(packets->edit(), Qt::Key_Up);
        QCOMPARE(packets->edit()->text(), QStringLiteral("6"));
        packets->setValue(50);
        QTest::keyClick(packets->edit(), Qt::Key_Up);
        QCOMPARE(packets->edit()->text(), QStringLiteral("50")); // the control's range is the field's
        QVERIFY(packets->upDown());
    }

    void cancelPutsBackWhatWasThere_data()
    {
        QTest::addColumn<bool>("switchPage");
        QTest::addColumn<bool>("applyFirst");
        QTest::addColumn<int>("afterCancel");
        QTest::newRow("change, switch page, cancel") << true << false << 5;
        QTest::newRow("change, apply, change, cancel") << false << true << 10;
    }
    void cancelPutsBackWhatWasThere()
    {
        QFETCH(bool, switchPage);
        QFETCH(bool, applyFirst);
        QFETCH(int, afterCancel);
        open(0);
        NumberField *timeout = show<CPingPage>(0)->controls().number(kPingFields[1]);
        timeout->edit()->setText(QStringLiteral("10"));
        QVERIFY(sheet->applyButton()->isEnabled());
        if (applyFirst) {
            press(QDialogButtonBox::Apply);
            QVERIFY(!sheet->applyButton()->isEnabled());
            timeout->edit()->setText(QStringLiteral("20"));
        }
        if (switchPage) {
            show<CWhoisPage>(1);
            QCOMPARE(values->pingTrace.pingTimeout.load(), 10); // the page left hands its fields over
        }
        press(QDialogButtonBox::Cancel);
        QCOMPARE(values->pingTrace.pingTimeout.load(), afterCancel);
    }

    void useDefaultThenCancel()
    {
        values->pingTrace.packetsToSend = 7;
        values->pingTrace.numberOfHops = 64;
        open(0);
        QTest::mouseClick(show<CPingPage>(0)->findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(values->pingTrace.packetsToSend.load(), 5);
        QCOMPARE(values->pingTrace.traceParallel.load(), 16);
        press(QDialogButtonBox::Cancel);
        QCOMPARE(values->pingTrace.packetsToSend.load(), 7);
        QCOMPARE(values->pingTrace.numberOfHops.load(), 64);
        QCOMPARE(values->pingTrace.traceParallel.load(), 1);
    }

    void okLeavesUnvisitedPagesAlone()
    {
        values->scanner.timeout = 9;
        values->whois.autodetect = false;
        open(0);
        show<CPingPage>(0)->controls().number(kPingFields[0])->edit()->setText(QStringLiteral("12"));
        press(QDialogButtonBox::Ok);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(values->pingTrace.packetsToSend.load(), 12);
        QVERIFY(!sheet->page(2) && !sheet->page(1));
        QCOMPARE(values->scanner.timeout.load(), 9);
        QVERIFY(!values->whois.autodetect);
    }

    void whoisAutodetectGreysTheChoice()
    {
        open(1);
        auto *page = show<CWhoisPage>(1);
        QVERIFY(page->controls().check("Autodetect")->isChecked());
        QVERIFY(!page->servers()->isEnabled() && !page->controls().number("Port")->isEnabled());
        QTest::mouseClick(page->controls().check("Autodetect"), Qt::LeftButton);
        QVERIFY(page->servers()->isEnabled() && page->controls().number("Port")->isEnabled());
        QCOMPARE(page->servers()->currentText(), defaultWhoisServers().first());
    }

    // The RDAP list: each line "SCOPE BASE_URL"; a line of another form
    // keeps the sheet open and says which; blank lines and blanks drop out.
    void rdapServersAreCheckedAndKept()
    {
        open(1);
        auto *page = show<CWhoisPage>(1);
        QCOMPARE(page->rdapServers()->accessibleName(), QStringLiteral("RDAP servers"));
        page->rdapServers()->setPlainText(QStringLiteral("  .test   http://198.18.3.2:8080/ \n\nexample.org ftp://x/"));
        {
            MessageCatcher catcher;
            press(QDialogButtonBox::Ok);
            QCOMPARE(catcher.texts, QStringList{"Orvane|Unrecognized RDAP server: example.org ftp://x/"});
        }
        QVERIFY(sheet->page(1));
        page->rdapServers()->setPlainText(
            QStringLiteral("  .test   http://198.18.3.2:8080/ \n\n198.18.0.0/15 https://r.test/"));
        press(QDialogButtonBox::Ok);
        QCOMPARE(values->whois.rdapServers,
                 (QStringList{".test http://198.18.3.2:8080/", "198.18.0.0/15 https://r.test/"}));
    }

    void whoisAddAndItsRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("added");
        QTest::newRow("new server, blanks dropped") << "  whois.lab.test "
                                                    << ""
                                                    << "whois.lab.test";
        QTest::newRow("the beginning of an entry") << "WHOIS.ARIN"
                                                   << "Orvane|This server already exists in the list."
                                                   << "";
        QTest::newRow("an entry and more") << "whois.arin.net.test"
                                           << ""
                                           << "whois.arin.net.test";
        QTest::newRow("blank") << "   "
                               << "Orvane|Unrecognized server data!"
                               << "";
    }
    void whoisAddAndItsRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, added);
        open(1);
        auto *page = show<CWhoisPage>(1);
        MessageCatcher catcher;
        bool cancelled = false;
        whenOpen<CWhoisServerDlg>([&](CWhoisServerDlg *dialog) {
            dialog->field()->setText(typed);
            dialog->accept();
            if (dialog->isVisible()) { // refused: the dialog stays open
                cancelled = true;
                dialog->reject();
            }
        });
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        QCOMPARE(catcher.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(cancelled, message.endsWith(QLatin1String("data!")));
        QCOMPARE(page->servers()->count(), 7 + (added.isEmpty() ? 0 : 1));
        if (!added.isEmpty())
            QCOMPARE(page->servers()->currentText(), added);
        press(QDialogButtonBox::Ok);
        QCOMPARE(values->whois.servers.size(), page->servers()->count());
    }

    void whoisListIsFullAtFifty()
    {
        for (int i = 8; i <= kMaxWhoisServers; ++i)
            values->whois.servers << QStringLiteral("server%1.test").arg(i);
        open(1);
        MessageCatcher catcher;
        bool dialogOpened = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<CWhoisServerDlg *>(QApplication::activeModalWidget())) {
                dialogOpened = true;
                dialog->reject();
            }
        });
        watch.start(10);
        QTest::mouseClick(show<CWhoisPage>(1)->button(0), Qt::LeftButton);
        QCOMPARE(catcher.texts, QStringList{"Orvane|Unable to add server! The maximum number of servers is 50."});
        QVERIFY(!dialogOpened);
    }

    void whoisRemoveEditAndDefaults()
    {
        open(1);
        auto *page = show<CWhoisPage>(1);
        QComboBox *list = page->servers();
        MessageCatcher yes(QMessageBox::Yes);
        list->setCurrentIndex(2);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        QCOMPARE(list->currentIndex(), 2); // its successor
        QCOMPARE(list->currentText(), defaultWhoisServers().at(3));
        list->setCurrentIndex(list->count() - 1);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        QCOMPARE(list->currentIndex(), 0); // the last one: back to the first
        while (list->count() > 0)
            QTest::mouseClick(page->button(2), Qt::LeftButton);
        QTest::mouseClick(page->button(2), Qt::LeftButton); // nothing left to remove
        QCOMPARE(yes.texts.size(), 7);
        // Edit on an empty list adds what is typed.
        typeServer(QStringLiteral("whois.lab.test"));
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        QCOMPARE(itemTexts(list), QStringList{"whois.lab.test"});
        QCOMPARE(list->currentText(), QStringLiteral("whois.lab.test"));
        typeServer(QStringLiteral("whois2.lab.test"));
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        QCOMPARE(itemTexts(list), QStringList{"whois2.lab.test"});

        page->controls().number("Port")->edit()->setText(QStringLiteral("4343"));
        QTest::mouseClick(page->button(3), Qt::LeftButton);
        QCOMPARE(itemTexts(list), defaultWhoisServers());
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(page->controls().check("Autodetect")->isChecked());
        QCOMPARE(page->controls().number("Port")->edit()->text(), QStringLiteral("43"));
        press(QDialogButtonBox::Cancel);
        QCOMPARE(values->whois.port, 43);
        QCOMPARE(values->whois.servers, defaultWhoisServers());
    }

    void whoisApplyTakesTheList()
    {
        values->whois.autodetect = false;
        open(1);
        auto *page = show<CWhoisPage>(1);
        typeServer(QStringLiteral("whois.lab.test"));
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        page->controls().number("Port")->edit()->setText(QStringLiteral("4301"));
        press(QDialogButtonBox::Ok);
        QCOMPARE(values->whois.servers.last(), QStringLiteral("whois.lab.test"));
        QCOMPARE(values->whois.server, QStringLiteral("whois.lab.test"));
        QCOMPARE(values->whois.port, 4301);
        QVERIFY(!values->whois.autodetect);
    }

    void scannerEnableRuleAndDefaults()
    {
        open(2);
        auto *page = show<CScannerPage>(2);
        QVERIFY(!page->controls().check("Enabled")->isChecked());
        for (const char *key : kStatusCheckKeys)
            QVERIFY(!page->controls().control(key)->isEnabled());
        QVERIFY(page->controls().check("Ascending")->isEnabled());
        QTest::mouseClick(page->findChildren<QPushButton *>().last(), Qt::LeftButton); // Use Default
        QVERIFY(page->controls().check("Enabled")->isChecked() && page->controls().check("Ascending")->isChecked());
        for (const char *key : kStatusCheckKeys)
            QVERIFY(page->controls().control(key)->isEnabled());
        QCOMPARE(page->controls().number("Scanner Parallel")->edit()->text(), QStringLiteral("256"));
        page->controls().number("Retries")->edit()->setText(QStringLiteral("0"));
        page->controls().number("Scanner Timeout")->edit()->setText(QStringLiteral("0"));
        MessageCatcher catcher;
        press(QDialogButtonBox::Ok);
        QCOMPARE(catcher.texts, QStringList{"Orvane|Please enter an integer between 1 and 30."});
        page->controls().number("Scanner Timeout")->edit()->setText(QStringLiteral("3"));
        press(QDialogButtonBox::Ok);
        QVERIFY(values->scanner.enabled);
        QCOMPARE(values->scanner.timeout.load(), 3);
        QCOMPARE(values->scanner.retries.load(), 0);
        QCOMPARE(values->scanner.parallel.load(), 256);
    }

    void scannerCancelAfterApply()
    {
        open(2);
        auto *page = show<CScannerPage>(2);
        page->controls().number("Retries")->edit()->setText(QStringLiteral("3"));
        press(QDialogButtonBox::Apply);
        page->controls().number("Retries")->edit()->setText(QStringLiteral("5"));
        QTest::mouseClick(page->controls().check("Ascending"), Qt::LeftButton);
        press(QDialogButtonBox::Cancel);
        QCOMPARE(values->scanner.retries.load(), 3);
        QVERIFY(values->scanner.ascending);
    }

    // The ports tried when no echo answers: numbers from 1 to 65535, at most
    // sixteen, separated by commas or blanks; anything else is refused.
    void scannerTcpPorts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<uint16_t>>("stored"); // empty: refused
        QTest::newRow("commas") << "80,443" << QList<uint16_t>{80, 443};
        QTest::newRow("blanks, a repeat") << " 22  80 22 " << QList<uint16_t>{22, 80};
        QTest::newRow("the highest") << "65535" << QList<uint16_t>{65535};
        QTest::newRow("zero") << "0, 80" << QList<uint16_t>{};
        QTest::newRow("too high") << "65536" << QList<uint16_t>{};
        QTest::newRow("a word") << "http" << QList<uint16_t>{};
        QTest::newRow("empty") << "" << QList<uint16_t>{};
        QTest::newRow("seventeen") << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17" << QList<uint16_t>{};
    }
    void scannerTcpPorts()
    {
        QFETCH(QString, typed);
        QFETCH(QList<uint16_t>, stored);
        open(2);
        auto *page = show<CScannerPage>(2);
        QCOMPARE(page->tcpPorts()->text(), QStringLiteral("22, 80, 443, 445, 3389"));
        page->tcpPorts()->setText(typed);
        MessageCatcher catcher;
        press(QDialogButtonBox::Ok);
        if (stored.isEmpty()) {
            QCOMPARE(catcher.texts,
                     QStringList{"Orvane|Please enter up to 16 port numbers between 1 and 65535, "
                                 "separated by commas."});
            QCOMPARE(values->scanner.tcpPorts, defaultScanPorts());
            press(QDialogButtonBox::Cancel);
        } else {
            QVERIFY(catcher.texts.isEmpty());
            QCOMPARE(values->scanner.tcpPorts, stored);
        }
    }

    void servicesAddDuplicates_data()
    {
        QTest::addColumn<QList<ServiceEntry>>("existing");
        QTest::addColumn<ServiceEntry>("added");
        QTest::addColumn<bool>("refused");
        const ServiceEntry tcp{"80", "TCP", "WWW"};
        const ServiceEntry udp{"80", "UDP", "Other"};
        QTest::newRow("other protocol") << QList<ServiceEntry>{tcp} << udp << false;
        QTest::newRow("same protocol") << QList<ServiceEntry>{tcp} << tcp << true;
        QTest::newRow("port there twice") << QList<ServiceEntry>{tcp, udp} << udp << true;
        QTest::newRow("ports compared as typed")
            << QList<ServiceEntry>{tcp} << ServiceEntry{"080", "TCP", "x"} << false;
    }
    void servicesAddDuplicates()
    {
        QFETCH(QList<ServiceEntry>, existing);
        QFETCH(ServiceEntry, added);
        QFETCH(bool, refused);
        values->services.services = existing;
        open(3);
        auto *page = show<CServicesPage>(3);
        MessageCatcher catcher;
        typeService(added);
        QTest::mouseClick(page->button(0), Qt::LeftButton);
        QCOMPARE(catcher.texts,
                 refused ? QStringList{"Orvane|This service already exists in the list."} : QStringList());
        press(QDialogButtonBox::Ok);
        QCOMPARE(values->services.services.size(), existing.size() + (refused ? 0 : 1));
        if (!refused)
            QCOMPARE(values->services.services.last(), added);
    }

    void servicesFullAtOneHundred()
    {
        values->services.services = QList<ServiceEntry>(kMaxServices, {"7", "TCP", "Echo"});
        open(3);
        MessageCatcher catcher;
        QTest::mouseClick(show<CServicesPage>(3)->button(0), Qt::LeftButton);
        QCOMPARE(catcher.texts, QStringList{"Orvane|Unable to add service! The maximum number of services is 100."});
    }

    void servicesEditRemoveAndMenu()
    {
        open(3);
        auto *page = show<CServicesPage>(3);
        QTreeWidget *list = page->list();
        QCOMPARE(list->columnWidth(0), 50);
        QCOMPARE(list->columnWidth(2), 145);
        // Nothing selected: Add and Use Default only.
        list->clearSelection();
        QMenu *menu = page->contextMenu();
        QList<bool> enabled;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                enabled << action->isEnabled();
        QCOMPARE(enabled, (QList<bool>{true, false, false, true}));

        // Edit keeps the port and cuts the description at 79.
        list->topLevelItem(1)->setSelected(true);
        whenOpen<CServiceDlg>([](CServiceDlg *dialog) {
            QVERIFY(dialog->port()->edit()->isReadOnly());
            dialog->protocol()->setCurrentText(QStringLiteral("UDP"));
            dialog->description()->setText(QString(100, QLatin1Char('d')));
            dialog->accept();
        });
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("UDP"));
        QCOMPARE(list->topLevelItem(1)->text(2).size(), 79);

        for (int row : {0, 2, 3})
            list->topLevelItem(row)->setSelected(true);
        MessageCatcher yes(QMessageBox::Yes);
        QTest::mouseClick(page->button(2), Qt::LeftButton);
        QCOMPARE(yes.texts, QStringList{"Orvane|Are you sure you wish to remove these services?"});
        QCOMPARE(list->topLevelItemCount(), 10);
        press(QDialogButtonBox::Ok);
        QCOMPARE(values->services.services.size(), 10);
        QCOMPARE(values->services.services.first().port, QStringLiteral("25")); // 7, 13, 21 and 23 are gone
    }

    void servicesDefaultsThenCancel()
    {
        values->services.services = {{"7", "UDP", "Echo"}};
        open(3);
        QTest::mouseClick(show<CServicesPage>(3)->button(3), Qt::LeftButton);
        QCOMPARE(sheet->page(3)->findChild<QTreeWidget *>()->topLevelItemCount(), 14);
        press(QDialogButtonBox::Cancel);
        QCOMPARE(values->services.services, (QList<ServiceEntry>{{"7", "UDP", "Echo"}}));
    }

    // A value applied while a Ping runs reaches its next echo.
    void appliedValueReachesARunningPing()
    {
        REQUIRE_PRIVATE_NETWORK();
        WindowDriver driver;
        QVERIFY(driver.open());
        driver.window().state().options.pingTrace.pingTimeout = 1;
        driver.window().state().options.pingTrace.packetsToSend = 50;
        driver.start(PagePing, QString::fromLatin1(kSilentAddress));
        QTRY_COMPARE(driver.page(PagePing).button->text(), QStringLiteral("Stop"));
        whenOpen<COptionsSheet>([](COptionsSheet *opened) {
            static_cast<CPingPage *>(opened->page(0))
                ->controls()
                .number(kPingFields[0])
                ->edit()
                ->setText(QStringLiteral("2"));
            opened->accept();
        });
        driver.window().openOptions();
        QVERIFY(driver.waitForEnd(PagePing, 10000));
        QCOMPARE(driver.page(PagePing).tree->log().run(0)->childCount(), 3); // two echoes and the summary
        QVERIFY(driver.close());
    }

    void optionsSurviveARestart()
    {
        WindowDriver driver;
        QVERIFY(driver.open());
        whenOpen<COptionsSheet>([](COptionsSheet *opened) {
            static_cast<CPingPage *>(opened->page(0))
                ->controls()
                .number(kPingFields[3])
                ->edit()
                ->setText(QStringLiteral("64"));
            opened->tabs()->setCurrentIndex(2);
            static_cast<CScannerPage *>(opened->page(2))->controls().check("Enabled")->click();
            opened->accept();
        });
        driver.window().openOptions();
        QVERIFY(driver.close());
        QVERIFY(driver.open(true));
        QCOMPARE(driver.window().state().options.pingTrace.numberOfHops.load(), 64);
        QVERIFY(!driver.window().state().options.scanner.enabled); // on at a first start, clicked off
        QVERIFY(driver.close());
    }
};

ORVANE_NETWORK_TEST_MAIN(OptionsTest)
#include "options_test.moc"

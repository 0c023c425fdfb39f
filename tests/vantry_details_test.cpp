// Vantry's Details window: rows, placement, the list commands and live
// updates, driven as a user would in a private network of the test's own.
#include "hostcheck.h"
#include "detailsdlg.h"
#include "hostdialog.h"
#include "messagecatcher.h"
#include "monitordriver.h"
#include "timestamps.h"
#include "numberfield.h"
#include "privatenet.h"
#include "quickhost.h"
#include "workerthreads.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QStringList rowTexts(QTreeWidget *list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

QStringList hostColumn(QTreeWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        names << list->topLevelItem(row)->text(0);
    return names;
}

// Answers the next Add Host or Edit Host dialog: fill may change its fields,
// then OK is pressed (Cancel when fill is empty). Remembers what it saw.
struct HostDialogHand {
    explicit HostDialogHand(std::function<void(HostDialog &)> fill) : fill_(std::move(fill))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<HostDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer_.stop();
            title = dialog->windowTitle();
            seen = dialog->values();
            nameReadOnly = dialog->hostField()->isReadOnly();
            if (!fill_) {
                dialog->reject();
                return;
            }
            fill_(*dialog);
            dialog->accept();
        });
        timer_.start(10);
    }
    QString title;
    HostRecord seen;
    bool nameReadOnly = false;

private:
    std::function<void(HostDialog &)> fill_;
    QTimer timer_;
};

// Takes CAP_NET_RAW out of this thread's effective set for its lifetime;
// threads started meanwhile inherit the lack.
class WithoutRawSockets {
public:
    WithoutRawSockets()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_NET_RAW);
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutRawSockets() { syscall(SYS_capset, &header_, saved_); }
    bool dropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// The message boxes open now (those that do not wait for an answer).
QList<QMessageBox *> boxes()
{
    QList<QMessageBox *> open;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            open << box;
    return open;
}

} // namespace

class VantryDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void trayMenuGreysTheOpenWindowAndIgnoresItsCommand()
    {
        MonitorDriver driver;
        driver.storeHosts({}, 0);
        QVERIFY(driver.open());
        QMenu *menu = driver.frame().trayMenu();
        const auto entries = [menu] {
            emit menu->aboutToShow(); // as the desktop opens it
            QStringList texts;
            for (QAction *action : menu->actions())
                texts << (action->isSeparator() ? QString() : action->text() + (action->isEnabled() ? "" : " (grey)"));
            return texts;
        };
        QCOMPARE(entries(),
                 (QStringList{"&About...", "", "&Start", "&Details...", "Se&ttings...", "&Mute", "", "E&xit"}));
        QCOMPARE(menu->defaultAction()->text(), "&Details...");
        driver.frame().toggleMonitor();
        QCOMPARE(entries().at(2), "&Stop");
        driver.frame().toggleMonitor();

        QStringList whileOpen;
        int windows = 0;
        QTimer::singleShot(100, [&] {
            whileOpen = entries();
            driver.frame().openDetails(); // a second request: nothing opens
            const QWidgetList all = QApplication::topLevelWidgets();
            windows = std::count_if(all.begin(), all.end(), [](QWidget *widget) {
                return widget->isVisible() && qobject_cast<CDetailsDlg *>(widget);
            });
            QApplication::activeModalWidget()->close();
        });
        driver.frame().openDetails();
        QCOMPARE(whileOpen.at(3), "&Details... (grey)");
        QCOMPARE(windows, 1);
        QCOMPARE(entries().at(3), "&Details...");
    }

    void rowsShowTheTable_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("started") << true;
    }
    void rowsShowTheTable()
    {
        QFETCH(bool, running);
        if (running)
            REQUIRE_PRIVATE_NETWORK(); // starting checks every host
        MonitorDriver driver;
        std::vector<HostRecord> hosts{quickHost(kSilentAddress), quickHost("alive.example"), quickHost("new.example")};
        driver.storeHosts(QList<HostRecord>(hosts.begin(), hosts.end()), running ? 1 : 0);
        QVERIFY(driver.open());
        // Statuses of the test's choosing; the checks started meanwhile find
        // their records changed, except the first, which ends a second later.
        hosts[0].status = Checking;
        const QDateTime checkingSince(QDate(2026, 12, 1), QTime(9, 0)), aliveSince = checkingSince.addDays(-1);
        hosts[0].checkStarted = checkingSince;
        hosts[1].status = Alive;
        hosts[1].since = aliveSince;
        driver.frame().monitor().table().setHosts(hosts);
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        QTreeWidget *list = details.list();
        QCOMPARE(details.windowTitle(), "Vantry - Details");
        QCOMPARE(list->columnCount(), 10);
        // The round trip shown is the median of a check's echoes, and says so.
        QCOMPARE(list->headerItem()->text(8), QStringLiteral("Median RTT"));
        QVERIFY(list->headerItem()->toolTip(8).contains(QLatin1String("median")));
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(rowTexts(list, 0),
                 (QStringList{kSilentAddress, "about " + QString(kSilentAddress), running ? "Checking host..." : "",
                              running ? formatTimeStamp(checkingSince) : "", "10 min", "1 sec", "0", "", "", ""}));
        QCOMPARE(rowTexts(list, 1).mid(2, 2), (QStringList{"Host is alive", formatTimeStamp(aliveSince)}));
        QCOMPARE(rowTexts(list, 2).mid(2, 2), (QStringList{"", ""}));
        QVERIFY(list->topLevelItem(2)->icon(0).isNull());
        QVERIFY(!list->topLevelItem(1)->icon(0).isNull());
    }

    // With a large font the first opening widens the columns to what they
    // show, the window with them, so "Since" is not cut.
    void largeFontWidensTheColumns()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("one")}, 0);
        QVERIFY(driver.open());
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSizeF(before.pointSizeF() * 1.6);
        QApplication::setFont(large);
        {
            CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
            details.show();
            QVERIFY(QTest::qWaitForWindowExposed(&details));
            QTreeWidget *list = details.list();
            const QString since = formatTimeStamp(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)));
            QVERIFY(list->columnWidth(3) > list->fontMetrics().horizontalAdvance(since));
            QVERIFY(list->columnWidth(2) > list->fontMetrics().horizontalAdvance(statusText(UnknownHost)));
            int columns = 0;
            for (int column = 0; column < list->columnCount(); ++column)
                columns += list->columnWidth(column);
            QVERIFY2(list->viewport()->width() >= columns, qPrintable(QString::number(columns)));
            details.reject();
        }
        QApplication::setFont(before);
        QVERIFY(driver.close());
    }

    void columnsAndPlacementComeBack()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("one")}, 0);
        QVERIFY(driver.open());
        QRect moved;
        {
            CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
            details.show();
            QVERIFY(QTest::qWaitForWindowExposed(&details));
            QCOMPARE(details.list()->columnWidth(0), 140);
            QVERIFY(details.list()->columnWidth(3) >= 130); // or what a time needs
            // The first opening shows every column at its width, no wider.
            QCOMPARE(details.size().height(), details.minimumSize().height());
            int columns = 0;
            for (int column = 0; column < details.list()->columnCount(); ++column)
                columns += details.list()->columnWidth(column);
            QVERIFY2(details.list()->viewport()->width() >= columns, qPrintable(QString::number(columns)));
            QVERIFY(details.list()->viewport()->width() < columns + 60);
            moved = details.geometry().adjusted(-40, -30, 60, 50);
            details.setGeometry(moved);
            details.list()->setColumnWidth(2, 222);
            details.reject();
        }
        {
            CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
            details.show();
            QVERIFY(QTest::qWaitForWindowExposed(&details));
            QCOMPARE(details.geometry(), moved);
            QCOMPARE(details.list()->columnWidth(2), 222);
            details.showMaximized();
            QTRY_VERIFY(details.isMaximized());
            QTest::keyClick(&details, Qt::Key_Escape);
            QVERIFY(!details.isVisible());
        }
        QCOMPARE(driver.settings()->value("Window/Show State").toInt(), 3);
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QTRY_VERIFY(details.isMaximized());
        QCOMPARE(details.normalGeometry(), moved);
    }

    void aRectangleOnNoScreenOpensCentred()
    {
        MonitorDriver driver;
        driver.storeHosts({}, 0);
        for (const auto &[name, value] : {std::pair{"Left Position", -30000},
                                          {"Top Position", -30000},
                                          {"Right Position", -29000},
                                          {"Bottom Position", -29500}})
            driver.settings()->setValue(QStringLiteral("Window/") + name, value);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        QCOMPARE(details.geometry().center(), QApplication::primaryScreen()->availableGeometry().center());
    }

    void aRectangleBeyondTheScreensIsCutToIt()
    {
        MonitorDriver driver;
        driver.storeHosts({}, 0);
        for (const auto &[name, value] : {std::pair{"Left Position", -100000},
                                          {"Top Position", -100000},
                                          {"Right Position", 100000},
                                          {"Bottom Position", 100000}})
            driver.settings()->setValue(QStringLiteral("Window/") + name, value);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(details.geometry().topLeft()));
        QCOMPARE(details.size(), area.size().expandedTo(details.minimumSize()));
    }

    void windowCannotShrinkBelowItsOpeningSizeAndMinimisingClosesIt()
    {
        MonitorDriver driver;
        driver.storeHosts({}, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        const QSize opening = details.size();
        details.resize(opening / 2);
        QCOMPARE(details.size(), details.minimumSize());
        const QRect before = details.geometry();
        // Controls keep their corners.
        QVERIFY(details.closeButton()->geometry().bottom() < details.height());
        QVERIFY(details.list()->geometry().right() < details.addButton()->geometry().left());

        details.showMinimized();
        QTRY_VERIFY(!details.isVisible());
        const auto stored = driver.settings();
        QCOMPARE(stored->value("Window/Show State").toInt(), 1);
        QCOMPARE(stored->value("Window/Left Position").toInt(), before.left());
        QCOMPARE(stored->value("Window/Right Position").toInt(), before.left() + before.width());
    }

    void contextMenuGreysWhatCannotBeDone()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("one"), quickHost("two")}, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        const auto states = [&details] {
            std::unique_ptr<QMenu> menu(details.buildContextMenu());
            QStringList entries;
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text() + (action->isEnabled() ? "" : " (grey)");
            return entries;
        };
        QCOMPARE(states(), (QStringList{"&Add...", "&Edit... (grey)", "&Remove (grey)", "&Mute (grey)", "&Close"}));
        details.list()->topLevelItem(1)->setSelected(true);
        QCOMPARE(states(), (QStringList{"&Add... (grey)", "&Edit...", "&Remove", "&Mute", "&Close"}));
    }

    void doubleClickEditsTheRowWithItsNameOutOfReach()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("one"), quickHost("two", 42)}, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        HostDialogHand hand([](HostDialog &dialog) {
            dialog.descriptionField()->setText(" changed ");
            dialog.intervalField()->setValue(360);
            dialog.degradedLossField()->setValue(45); // its own; the round trip stays the default
        });
        QTreeWidget *list = details.list();
        const QRect row = list->visualItemRect(list->topLevelItem(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_COMPARE(hand.title, "Edit Host");
        QCOMPARE(hand.seen.name, "two");
        QCOMPARE(hand.seen.interval, 42u);
        QVERIFY(hand.nameReadOnly);
        QTRY_COMPARE(rowTexts(list, 1), (QStringList{"two", " changed ", "", "", "360 min", "1 sec", "0", "", "", ""}));
        // Stopped: stored, but nothing checked.
        QCOMPARE(driver.settings()->value("Options/Host 2 Interval").toInt(), 360);
        QCOMPARE(driver.settings()->value("Options/Host 2 Description").toString(), " changed ");
        QCOMPARE(driver.settings()->value("Options/Host 2 Degraded Loss Percent").toInt(), 45);
        QVERIFY(!driver.settings()->contains("Options/Host 2 Degraded RTT ms"));
        QCOMPARE(driver.host(1).degradedLossPercent, std::optional<int>(45));
        QVERIFY(!driver.host(1).degradedRttMs);
        QCOMPARE(driver.host(1).status, NoResult);
        QVERIFY(!driver.host(1).checkStarted.isValid());

        // Enter on the row edits it too.
        HostDialogHand cancelled({});
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(cancelled.title, "Edit Host");
        QCOMPARE(cancelled.seen.description, " changed ");
    }

    void addStoresTheHostAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::newRow("blanks around") << "  host.example  "
                                       << "host.example";
        QTest::newRow("blanks inside") << "my host"
                                       << "my host";
        QTest::newRow("shell and format characters") << "$(touch x);`id`|%s%n"
                                                     << "$(touch x);`id`|%s%n";
        QTest::newRow("not ASCII") << "bücher.bei.spiel"
                                   << "bücher.bei.spiel";
        QTest::newRow("too long") << QString(90, 'a') << QString(80, 'a');
    }
    void addStoresTheHostAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        MonitorDriver driver;
        driver.storeHosts({quickHost("one")}, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        HostDialogHand hand([&typed](HostDialog &dialog) { dialog.hostField()->setText(typed); });
        details.OnAdd();
        QCOMPARE(hand.title, "Add Host");
        QCOMPARE(hostColumn(details.list()), (QStringList{"one", listed}));
        QCOMPARE(rowTexts(details.list(), 1).mid(2), (QStringList{"", "", "10 min", "5 sec", "3", "", "", ""}));
        QCOMPARE(driver.settings()->value("Options/Host Number").toInt(), 2);
        QCOMPARE(driver.settings()->value("Options/Host 2 Name").toString(), listed);
        QCOMPARE(driver.host(1).name, listed);
        QVERIFY(!driver.host(1).checkStarted.isValid()); // stopped: no check
    }

    void addRefusesDuplicatesAndAHundredAndFirst()
    {
        MonitorDriver driver;
        QList<HostRecord> hosts{quickHost("Server")};
        driver.storeHosts(hosts, 0);
        QVERIFY(driver.open());
        {
            CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
            HostDialogHand hand([](HostDialog &dialog) { dialog.hostField()->setText("SERVER"); });
            MessageCatcher catcher;
            details.OnAdd();
            QTRY_COMPARE(catcher.texts, QStringList{"Vantry|This host already exists in the list."});
            QCOMPARE(details.list()->topLevelItemCount(), 1);
        }
        for (int number = 2; number <= 100; ++number)
            hosts << quickHost(QStringLiteral("h%1").arg(number));
        driver.storeHosts(hosts, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        HostDialogHand hand({});
        MessageCatcher catcher;
        details.OnAdd();
        QCOMPARE(catcher.texts, QStringList{"Vantry|Unable to add host! The maximum number of hosts is 100."});
        QTest::qWait(50);
        QVERIFY(hand.title.isEmpty()); // no dialog opened
    }

    void removingSeveralRowsAsksOnceAndRenumbers()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("h1"), quickHost("h2"), quickHost("h3"), quickHost("h4"), quickHost("h5")}, 0);
        QVERIFY(driver.open());
        HostTable &table = driver.frame().monitor().table();
        const QDateTime h5Since(QDate(2026, 12, 1), QTime(9, 0));
        const auto check = table.beginCheck(table.host(4).id, h5Since.addSecs(-1));
        HostCheckOutcome outcome;
        outcome.status = NoAnswer;
        table.finishCheck(*check, outcome, h5Since);
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        for (int row : {0, 2, 3})
            details.list()->topLevelItem(row)->setSelected(true);
        MessageCatcher catcher(QMessageBox::Yes);
        details.OnRemove();
        QCOMPARE(catcher.texts, QStringList{"Vantry|Are you sure you wish to remove these hosts?"});
        QCOMPARE(hostColumn(details.list()), (QStringList{"h2", "h5"}));
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.host(1).name, "h5");
        QCOMPARE(table.host(1).status, NoAnswer);
        QCOMPARE(table.host(1).since, h5Since);
        const auto stored = driver.settings();
        QCOMPARE(stored->value("Options/Host Number").toInt(), 2);
        QCOMPARE(stored->value("Options/Host 1 Name").toString(), "h2");
        QCOMPARE(stored->value("Options/Host 2 Name").toString(), "h5");
        QVERIFY(!stored->contains("Options/Host 3 Name"));
        QCOMPARE(stored->value("Options/Program Status").toInt(), 0);
    }

    void removingTheLastHostTurnsTheIconEvenWhileStopped()
    {
        MonitorDriver driver;
        driver.storeHosts({quickHost("only")}, 0);
        QVERIFY(driver.open());
        QCOMPARE(driver.frame().tray().iconId(), kStoppedIcon);
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.list()->topLevelItem(0)->setSelected(true);
        {
            MessageCatcher no(QMessageBox::No);
            details.OnRemove();
            QCOMPARE(no.texts, QStringList{"Vantry|Are you sure you wish to remove this host?"});
            QCOMPARE(details.list()->topLevelItemCount(), 1);
        }
        MessageCatcher yes(QMessageBox::Yes);
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        QTest::keyClick(details.list(), Qt::Key_Delete);
        QCOMPARE(details.list()->topLevelItemCount(), 0);
        QCOMPARE(driver.frame().tray().iconId(), kStartedIcon);
        QCOMPARE(driver.settings()->value("Options/Host Number").toInt(), 0);
    }

    void statusChangesArriveInTheOpenWindow()
    {
        REQUIRE_PRIVATE_NETWORK();
        MonitorDriver driver;
        driver.storeHosts({quickHost("127.0.0.1"), quickHost(kSilentAddress)});
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        details.show();
        QTRY_COMPARE_WITH_TIMEOUT(details.list()->topLevelItem(0)->text(2), "Host is alive", 5000);
        QTRY_COMPARE_WITH_TIMEOUT(details.list()->topLevelItem(1)->text(2), "No answer from host", 5000);
        QCOMPARE(details.list()->topLevelItem(1)->text(3), formatTimeStamp(driver.host(1).since));
        QCOMPARE(driver.frame().tray().iconId(), kAlarmIcon);
        QCOMPARE(details.windowIcon().pixmap(32).toImage(), trayIcon(kAlarmIcon).pixmap(32).toImage());

        // Refresh checks every host again at once.
        details.refreshButton()->click();
        QCOMPARE(details.list()->topLevelItem(1)->text(2), "Checking host...");
        QCOMPARE(details.list()->topLevelItem(1)->text(3), formatTimeStamp(driver.host(1).checkStarted));
        QTRY_COMPARE_WITH_TIMEOUT(details.list()->topLevelItem(1)->text(2), "No answer from host", 5000);
    }

    // On a full disk the first failed write says which file and why, once;
    // the file stays as it was.
    void aFailedWriteSaysSoOnce()
    {
        REQUIRE_PRIVATE_NETWORK();
        MonitorDriver driver;
        driver.storeHosts({quickHost("only")}, 0);
        QFile stored(driver.settingsPath());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        FullFolder full(QFileInfo(driver.settingsPath()).path(), {{QStringLiteral("Vantry.conf"), before}});
        QVERIFY(full.ready());
        QVERIFY(driver.open());
        driver.frame().toggleMonitor(); // the run state is written at once
        QTRY_COMPARE(boxes().size(), 1);
        const QString text = boxes().first()->text();
        QVERIFY2(text.contains(driver.settingsPath()) && text.contains(QStringLiteral("No space left on device")),
                 qPrintable(text));
        boxes().first()->accept();
        QTRY_COMPARE(boxes().size(), 0);
        driver.frame().toggleMonitor();
        QTest::qWait(100);
        QCOMPARE(boxes().size(), 0);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), before);
        QVERIFY(driver.close());
    }

    // Failing checks never wait for the window: one box is open at a time,
    // later failures are counted, and every check thread ends meanwhile.
    void failedChecksShowOneMessageAtATime()
    {
        REQUIRE_PRIVATE_NETWORK();
        allowDatagramPing(false);
        {
            WithoutRawSockets noRaw;
            QVERIFY(noRaw.dropped());
            MonitorDriver driver;
            driver.storeHosts({quickHost("127.0.0.1"), quickHost("127.0.0.2"), quickHost("127.0.0.3")});
            QVERIFY(driver.open());
            QTRY_COMPARE(driver.frame().unshownFailures(), 2);
            QTRY_COMPARE(liveWorkerThreads(), 0);
            QCOMPARE(boxes().size(), 1);
            QCOMPARE(boxes().first()->text(), "Unable to open Ping service");

            driver.frame().monitor().checkNow(driver.host(0).id); // while the box is open: counted only
            QTRY_COMPARE(driver.frame().unshownFailures(), 3);
            QCOMPARE(boxes().size(), 1);

            boxes().first()->accept();
            QTRY_COMPARE(boxes().size(), 0);
            driver.frame().monitor().checkNow(driver.host(1).id); // once it is closed, the next failure is said again
            QTRY_COMPARE(boxes().size(), 1);
            boxes().first()->accept();
        }
        allowDatagramPing(true);
    }

    void checkWithoutThePingServiceSaysSoAndLeavesTheHostChecking()
    {
        REQUIRE_PRIVATE_NETWORK();
        allowDatagramPing(false);
        {
            WithoutRawSockets noRaw;
            QVERIFY(noRaw.dropped());
            MonitorDriver driver;
            driver.storeHosts({quickHost("127.0.0.1")});
            MessageCatcher catcher;
            QVERIFY(driver.open());
            QTRY_COMPARE(catcher.texts, QStringList{"Vantry|Unable to open Ping service"});
            QTRY_COMPARE(liveWorkerThreads(), 0);
            QCOMPARE(driver.host(0).status, Checking);
        }
        allowDatagramPing(true);
    }

    void removalDuringACheckKeepsTheCheckOut()
    {
        REQUIRE_PRIVATE_NETWORK();
        MonitorDriver driver;
        driver.storeHosts({quickHost(kSilentAddress), quickHost("127.0.0.1")});
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray());
        QTRY_COMPARE(details.list()->topLevelItem(1)->text(2), "Host is alive");
        QCOMPARE(driver.host(0).status, Checking);
        details.list()->topLevelItem(1)->setSelected(true);
        MessageCatcher yes(QMessageBox::Yes);
        details.OnRemove();
        // The silent host is checked afresh; the check that was under way ends without effect.
        QCOMPARE(hostColumn(details.list()), QStringList{kSilentAddress});
        QTRY_COMPARE_WITH_TIMEOUT(driver.host(0).status, NoAnswer, 5000);
        QCOMPARE(driver.frame().monitor().table().count(), 1);
    }
};

ORVANE_NETWORK_TEST_MAIN(VantryDetailsTest)
#include "vantry_details_test.moc"

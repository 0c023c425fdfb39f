#include "mainframe.h"

#include "aboutbox.h"
#include "alarmsound.h"
#include "detailsdlg.h"
#include "icmpstartup.h"
#include "messages.h"

#include <QCoreApplication>
#include <QMenu>

CMainFrame::CMainFrame(MonitorOptions options, QObject *parent)
    : QObject(parent), options_(std::move(options)), monitor_(options_.minuteMs)
{
    Q_INIT_RESOURCE(vantry);
    connect(&monitor_, &Monitor::hostChecked, this, &CMainFrame::hostChecked);
    connect(&monitor_, &Monitor::checkFailed, this, &CMainFrame::checkFailed);
    connect(&monitor_, &Monitor::hostsRemoved, this, &CMainFrame::hostsRemoved);
    connect(&monitor_, &Monitor::saveFailed, this,
            [](const QString &message) { openMessage(nullptr, message, QMessageBox::Warning); });
}

CMainFrame::~CMainFrame()
{
    delete failureBox_;
    delete menu_;
}

bool CMainFrame::create()
{
    IcmpFunctions icmp;
    if (!loadIcmpOrSay(options_.icmpLibrary, icmp))
        return false;
    monitor_.setIcmp(icmp);
    if (!monitor_.load()) {
        showMessage(nullptr, QStringLiteral("Unable to start monitor!"), QMessageBox::Critical);
        return false;
    }
    buildMenu();
    showRunState(); // the picture and tooltip the icon appears with
    tray_.Create(menu_);
    connect(&tray_, &CSystemTray::defaultCommand, this, &CMainFrame::openDetails);
    return true;
}

void CMainFrame::buildMenu()
{
    menu_ = new QMenu;
    aboutAction_ = menu_->addAction(QStringLiteral("&About..."), this, &CMainFrame::openAbout);
    menu_->addSeparator();
    toggleAction_ = menu_->addAction(QStringLiteral("&Stop"), this, &CMainFrame::toggleMonitor);
    detailsAction_ = menu_->addAction(QStringLiteral("&Details..."), this, &CMainFrame::openDetails);
    menu_->setDefaultAction(detailsAction_);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("E&xit"), this, &CMainFrame::exit);
    connect(menu_, &QMenu::aboutToShow, this, &CMainFrame::prepareMenu);
    prepareMenu();
}

void CMainFrame::prepareMenu()
{
    toggleAction_->setText(running() ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
    aboutAction_->setEnabled(!aboutOpen_);
    detailsAction_->setEnabled(!detailsOpen_);
}

void CMainFrame::toggleMonitor()
{
    if (!monitor_.toggle()) {
        // Icon, tooltip and stored state still say stopped, and so does the menu.
        showMessage(nullptr, QStringLiteral("Unable to start monitor!"), QMessageBox::Critical);
        return;
    }
    showRunState();
}

void CMainFrame::showRunState()
{
    tray_.SetIcon(running() ? kStartedIcon : kStoppedIcon);
    tray_.SetTooltipText(running() ? QStringLiteral("Vantry is started") : QStringLiteral("Vantry is stoped"));
    prepareMenu();
}

void CMainFrame::hostChecked(const HostResult &result)
{
    if (result.after != Alive) {
        alarm();
        return;
    }
    if (running() && monitor_.table().allAlive())
        tray_.SetIcon(kStartedIcon);
}

void CMainFrame::checkFailed(const QString &message)
{
    // One box at a time, however many checks fail while it is open.
    if (failureBox_) {
        ++unshownFailures_;
        return;
    }
    failureBox_ = openMessage(nullptr, message, QMessageBox::NoIcon);
}

void CMainFrame::hostsRemoved()
{
    if (monitor_.table().count() == 0)
        tray_.SetIcon(kStartedIcon);
}

void CMainFrame::alarm()
{
    if (!running())
        return;
    soundAlarm();
    tray_.SetIcon(kAlarmIcon);
}

void CMainFrame::runOnce(bool &open, const std::function<void()> &window)
{
    if (open)
        return;
    open = true;
    prepareMenu();
    window();
    open = false;
    prepareMenu();
}

void CMainFrame::openAbout()
{
    runOnce(aboutOpen_, [] { CAboutDlg().exec(); });
}

void CMainFrame::openDetails()
{
    runOnce(detailsOpen_, [this] { CDetailsDlg(monitor_, tray_).exec(); });
}

void CMainFrame::exit()
{
    tray_.RemoveIcon();
    QCoreApplication::quit();
}

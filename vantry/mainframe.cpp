#include "mainframe.h"

#include "aboutbox.h"
#include "alarmsound.h"
#include "detailsdlg.h"
#include "hostcheck.h"
#include "icmpstartup.h"
#include "messages.h"
#include "timestamps.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTimerEvent>

// What check threads use: it lives as long as the last of them.
struct CMainFrame::Shared {
    explicit Shared(QObject *frame) : bridge(frame) {}
    IcmpFunctions icmp;
    HostTable table;
    WindowBridge bridge;
};

CMainFrame::CMainFrame(MonitorOptions options, QObject *parent)
    : QObject(parent), options_(std::move(options)), shared_(std::make_shared<Shared>(this))
{
    Q_INIT_RESOURCE(vantry);
}

CMainFrame::~CMainFrame()
{
    // Checks still under way keep the table; they just stop reporting here.
    shared_->bridge.detach();
    delete menu_;
}

HostTable &CMainFrame::table()
{
    return shared_->table;
}

bool CMainFrame::create()
{
    if (!loadIcmpOrSay(options_.icmpLibrary, shared_->icmp))
        return false;
    const StoredMonitor stored = store_.load();
    shared_->table.setHosts(stored.hosts);
    running_ = stored.running;
    if (running_ && !StartMonitor()) {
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
    toggleAction_->setText(running_ ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
    aboutAction_->setEnabled(!aboutOpen_);
    detailsAction_->setEnabled(!detailsOpen_);
}

bool CMainFrame::StartMonitor()
{
    for (int number = 1; number <= shared_->table.count(); ++number) {
        checkNow(number);
        if (!setHostTimer(number))
            return false;
    }
    return true;
}

void CMainFrame::StopMonitor()
{
    for (int number = 1; number <= kMaxHosts; ++number)
        killHostTimer(number);
}

void CMainFrame::toggleMonitor()
{
    running_ = !running_;
    if (running_ && !StartMonitor()) {
        // Icon, tooltip and stored state still say stopped, and so does the menu.
        running_ = false;
        StopMonitor();
        showMessage(nullptr, QStringLiteral("Unable to start monitor!"), QMessageBox::Critical);
        return;
    }
    if (!running_)
        StopMonitor();
    showRunState();
    store_.saveRunning(running_);
}

void CMainFrame::showRunState()
{
    tray_.SetIcon(running_ ? kStartedIcon : kStoppedIcon);
    tray_.SetTooltipText(running_ ? QStringLiteral("Vantry is started") : QStringLiteral("Vantry is stoped"));
    prepareMenu();
    emit trayIconChanged();
}

bool CMainFrame::setHostTimer(int number)
{
    killHostTimer(number);
    const qint64 period = qint64(shared_->table.host(number - 1).interval) * options_.minuteMs;
    timers_[number - 1] = startTimer(std::chrono::milliseconds(period));
    return timers_[number - 1] != 0;
}

void CMainFrame::killHostTimer(int number)
{
    int &timer = timers_.at(number - 1);
    if (timer)
        killTimer(timer);
    timer = 0;
}

void CMainFrame::timerEvent(QTimerEvent *event)
{
    const auto found = std::find(timers_.begin(), timers_.end(), event->timerId());
    if (found != timers_.end())
        checkNow(static_cast<int>(found - timers_.begin()) + 1);
}

void CMainFrame::checkNow(int number)
{
    const auto request = shared_->table.beginCheck(number, formatTimeStamp());
    if (!request)
        return;
    emit hostStatusChanged(number - 1, Checking);
    startWorkerThread([shared = shared_, request = *request, frame = this] {
        const HostCheckOutcome outcome = checkHost(shared->icmp, request);
        if (!outcome.failure.isEmpty()) {
            shared->bridge.call([text = outcome.failure] { showMessage(nullptr, text, QMessageBox::NoIcon); });
            return;
        }
        if (shared->table.finishCheck(request, outcome.status, formatTimeStamp()))
            shared->bridge.post(
                [frame, number = request.number, status = outcome.status] { frame->checkFinished(number, status); });
    });
}

void CMainFrame::checkFinished(int number, HostStatus status)
{
    emit hostStatusChanged(number - 1, status);
    if (status == Alive) {
        if (running_ && shared_->table.allAlive()) {
            tray_.SetIcon(kStartedIcon);
            emit trayIconChanged();
        }
        return;
    }
    alarm();
}

void CMainFrame::alarm()
{
    if (!running_)
        return;
    soundAlarm();
    tray_.SetIcon(kAlarmIcon);
    emit trayIconChanged();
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
    runOnce(detailsOpen_, [this] { CDetailsDlg(*this).exec(); });
}

void CMainFrame::exit()
{
    tray_.RemoveIcon();
    QCoreApplication::quit();
}

#include "mainframe.h"

#include "aboutbox.h"
#include "alarmsound.h"
#include "detailsdlg.h"
#include "icmpstartup.h"
#include "messages.h"
#include "mute.h"
#include "mutemenu.h"
#include "settingsdlg.h"

#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

CMainFrame::CMainFrame(MonitorOptions options, QObject *parent)
    : QObject(parent), options_(std::move(options)), monitor_(options_.minuteMs), notices_(options_.gatherNoticesMs),
      notifier_(options_.notificationBus), metrics_([this] { return metricsText(monitor_.table().hosts(), running()); })
{
    Q_INIT_RESOURCE(vantry);
    connect(&monitor_, &Monitor::hostChecked, this, &CMainFrame::hostChecked);
    connect(&monitor_, &Monitor::checkFailed, this, &CMainFrame::checkFailed);
    connect(&monitor_, &Monitor::hostsRemoved, this, &CMainFrame::hostsRemoved);
    connect(&monitor_, &Monitor::saveFailed, this,
            [](const QString &message) { openMessage(nullptr, message, QMessageBox::Warning); });
    connect(&notices_, &ChangeNotices::noticeReady, &notifier_, &DesktopNotifier::show);
    connect(&notifier_, &DesktopNotifier::hostChosen, this, [this](const QString &host) { openDetails(host); });
    connect(&notifier_, &DesktopNotifier::muteChosen, this,
            [this](const QString &host) { muteHost(host, muteEnd(MuteSpan::OneHour, QDateTime::currentDateTime())); });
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
    if (!monitor_.notLoaded().isEmpty())
        openMessage(nullptr,
                    QStringLiteral("Vantry watches at most %1 hosts. These were not loaded and stay in %2 as they "
                                   "are: %3.")
                        .arg(kMaxHosts)
                        .arg(monitor_.store().fileName(), monitor_.notLoaded().join(QStringLiteral(", "))));
    if (!monitor_.duplicates().isEmpty())
        openMessage(nullptr,
                    tr("These hosts are in %1 more than once; each is watched once, as its first entry "
                       "says, and the later entries stay in the file as they are: %2.")
                        .arg(monitor_.store().fileName(), monitor_.duplicates().join(QStringLiteral(", "))));
    settings_ = loadMonitorSettings(monitor_.store());
    history_ = std::make_unique<HostHistory>(options_.historyPath, HistoryLimits(), options_.historyWriteMs);
    connect(history_.get(), &HostHistory::fileSetAside, this, [](const QString &path, bool fromNewerVersion) {
        const QString message = fromNewerVersion
            ? tr("The history file was written by a newer version of Vantry; it was put aside as %1 and a new one "
                 "started.")
            : tr("The history file was damaged; it was put aside as %1 and a new one started.");
        qWarning("%s", qPrintable(message.arg(path)));
    });
    connect(history_.get(), &HostHistory::writeTrouble, this,
            [](const QString &message) { qWarning("%s", qPrintable(message)); });
    buildMenu();
    showRunState(); // the picture and tooltip the icon appears with
    startMetrics();
    tray_.Create(menu_);
    connect(&tray_, &CSystemTray::defaultCommand, this, [this] { openDetails(); });
    return true;
}

void CMainFrame::buildMenu()
{
    menu_ = new QMenu;
    aboutAction_ = menu_->addAction(QStringLiteral("&About..."), this, &CMainFrame::openAbout);
    menu_->addSeparator();
    toggleAction_ = menu_->addAction(QStringLiteral("&Stop"), this, &CMainFrame::toggleMonitor);
    detailsAction_ = menu_->addAction(QStringLiteral("&Details..."), this, [this] { openDetails(); });
    settingsAction_ = menu_->addAction(QStringLiteral("Se&ttings..."), this, &CMainFrame::openSettings);
    menu_->setDefaultAction(detailsAction_);
    exitSeparator_ = menu_->addSeparator();
    menu_->addAction(QStringLiteral("E&xit"), this, &CMainFrame::exit);
    connect(menu_, &QMenu::aboutToShow, this, &CMainFrame::prepareMenu);
    prepareMenu();
}

void CMainFrame::prepareMenu()
{
    toggleAction_->setText(running() ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
    aboutAction_->setEnabled(!aboutOpen_);
    detailsAction_->setEnabled(!detailsOpen_);
    settingsAction_->setEnabled(!settingsOpen_);
    // Every host's alerts: the submenu is made afresh, so its title says how long a mute lasts.
    delete muteMenu_;
    muteMenu_ = addMuteMenu(
        menu_, monitor_.allMutedUntil(), [this](const QDateTime &until) { muteAll(until); }, exitSeparator_);
}

void CMainFrame::muteAll(const QDateTime &until)
{
    monitor_.muteAll(until);
    showTooltip(monitor_.table().hosts());
}

void CMainFrame::muteHost(const QString &name, const QDateTime &until)
{
    for (const HostRecord &host : monitor_.table().hosts())
        if (host.name == name)
            monitor_.mute(host.id, until);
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
    showTooltip(monitor_.table().hosts());
    prepareMenu();
}

void CMainFrame::showTooltip(const std::vector<HostRecord> &hosts)
{
    QString text = running() ? QStringLiteral("Vantry is started") : QStringLiteral("Vantry is stoped");
    // Which hosts are down, so the icon's colour says of whom.
    constexpr int kNamed = 5;
    QStringList down, degraded;
    for (const HostRecord &host : hosts) {
        if (isDown(host.status))
            down << host.name;
        if (host.status == Degraded)
            degraded << host.name;
    }
    const auto name = [&](const QStringList &names, const QString &heading) {
        if (!running() || names.isEmpty())
            return;
        text += QStringLiteral("\n%1: %2").arg(heading, names.mid(0, kNamed).join(QStringLiteral(", ")));
        if (names.size() > kNamed)
            text += QStringLiteral(" and %1 more").arg(names.size() - kNamed);
    };
    name(down, QStringLiteral("Not answering"));
    name(degraded, QStringLiteral("Degraded"));
    if (const QString muted = muteText(monitor_.allMutedUntil(), QDateTime::currentDateTime()); !muted.isEmpty())
        text += QStringLiteral("\nAlerts are muted %1").arg(muted);
    tray_.SetTooltipText(text);
}

void CMainFrame::startMetrics()
{
    metrics_.stop();
    if (!settings_.metricsPort)
        return;
    const QHostAddress address(settings_.metricsAddress);
    if (address.isNull() || !metrics_.listen(address, static_cast<quint16>(settings_.metricsPort)))
        openMessage(nullptr,
                    QStringLiteral("Unable to export metrics on %1 port %2.")
                        .arg(settings_.metricsAddress)
                        .arg(settings_.metricsPort),
                    QMessageBox::Warning);
}

void CMainFrame::applySettings(const MonitorSettings &settings)
{
    settings_ = settings;
    saveMonitorSettings(monitor_.store(), settings_);
    monitor_.setCheckRule(settings_.rule);
    startMetrics();
}

void CMainFrame::openSettings()
{
    runOnce(settingsOpen_, [this] {
        CSettingsDlg dialog(settings_);
        if (dialog.exec() == QDialog::Accepted)
            applySettings(dialog.settings());
    });
}

void CMainFrame::hostChecked(const HostResult &result)
{
    if (history_)
        history_->record(result);
    // A muted host is checked and recorded; only its notices and sound wait.
    const bool quiet = monitor_.silenced(result.id, QDateTime::currentDateTime());
    if (settings_.notifications && !quiet)
        notices_.take(result);
    const std::vector<HostRecord> hosts = monitor_.table().hosts(); // one copy for all that follows
    showTooltip(hosts);
    if (result.after != Alive && !quiet)
        alarm(result);
    showHealth(hosts);
}

void CMainFrame::showHealth(const std::vector<HostRecord> &hosts)
{
    if (!running())
        return;
    // The worst state shows: a host down, else one degraded, else all well.
    const auto any = [&](std::initializer_list<HostStatus> states) {
        return std::any_of(hosts.begin(), hosts.end(), [&](const HostRecord &host) {
            return std::find(states.begin(), states.end(), host.status) != states.end();
        });
    };
    if (any({NoAnswer, UnknownHost}))
        tray_.SetIcon(kAlarmIcon);
    else if (any({Degraded}))
        tray_.SetIcon(kDegradedIcon);
    else if (std::all_of(hosts.begin(), hosts.end(), [](const HostRecord &host) { return host.status == Alive; }))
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

void CMainFrame::hostsRemoved(const QList<HostId> &)
{
    if (history_) {
        QStringList names;
        for (const HostRecord &host : monitor_.table().hosts())
            names << host.name;
        history_->keepOnly(names);
    }
    if (monitor_.table().count() == 0)
        tray_.SetIcon(kStartedIcon);
}

void CMainFrame::alarm(const HostResult &result)
{
    if (!running())
        return;
    if (alarmSounds(settings_.alarmMode, result))
        soundAlarm();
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

void CMainFrame::openDetails(const QString &host)
{
    runOnce(detailsOpen_, [this, host] {
        CDetailsDlg details(monitor_, tray_, history_.get());
        if (!host.isEmpty())
            details.selectHost(host);
        details.exec();
    });
}

void CMainFrame::exit()
{
    tray_.RemoveIcon();
    QCoreApplication::quit();
}

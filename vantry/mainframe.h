#pragma once

#include "changenotices.h"
#include "desktopnotifier.h"
#include "hosthistory.h"
#include "metricstext.h"
#include "metricsserver.h"
#include "monitor.h"
#include "monitoroptions.h"
#include "systemtray.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMessageBox;

// Knobs a test turns; the program runs with the defaults.
struct MonitorOptions {
    QString icmpLibrary;        // empty: the library beside the program
    int minuteMs = 60000;       // a host's interval is counted in these
    int gatherNoticesMs = 3000; // changes this close together make one notification
    QDBusConnection notificationBus = QDBusConnection::sessionBus();
    QString historyPath = defaultHistoryPath();
    int historyWriteMs = 60000; // gathered results are written this often
};

// The hidden main frame: the monitor, and the tray icon with its menu as a
// view of it, with the alarm and the messages of failed checks.
class CMainFrame : public QObject {
    Q_OBJECT
public:
    explicit CMainFrame(MonitorOptions options = {}, QObject *parent = nullptr);
    ~CMainFrame() override;

    // Start-up: the ICMP library, the stored hosts and run state, the
    // monitor, the tray icon. False (after saying why) when Vantry cannot run.
    bool create();

    void toggleMonitor(); // the Start/Stop command
    bool running() const { return monitor_.running(); }

    Monitor &monitor() { return monitor_; }
    CSystemTray &tray() { return tray_; }
    QMenu *trayMenu() const { return menu_; }
    // Failed checks said nothing more while their message was open.
    int unshownFailures() const { return unshownFailures_; }

    void openAbout();
    // The Details window, with host (when given) selected.
    void openDetails(const QString &host = QString());
    void openSettings();
    void exit();

    const MonitorSettings &settings() const { return settings_; }
    // Settings as the dialog's OK gives them: kept, stored and put to work.
    void applySettings(const MonitorSettings &settings);
    MetricsServer &metrics() { return metrics_; }
    ChangeNotices &notices() { return notices_; }
    HostHistory *history() { return history_.get(); }

private:
    void buildMenu();
    void prepareMenu();
    void hostChecked(const HostResult &result);
    void muteAll(const QDateTime &until);
    void muteHost(const QString &name, const QDateTime &until);
    void checkFailed(const QString &message);
    void hostsRemoved(const QList<HostId> &removed);
    // A failed check: the red icon, and the sound as the alarm mode says.
    void alarm(const HostResult &result);
    // The tray icon for the hosts' worst state.
    void showHealth(const std::vector<HostRecord> &hosts);
    void showRunState();
    // The run state, and the hosts that do not answer.
    void showTooltip(const std::vector<HostRecord> &hosts);
    void startMetrics();
    // Runs a modal window whose menu item is grey while it is open; asked
    // again meanwhile, it does nothing.
    void runOnce(bool &open, const std::function<void()> &window);

    MonitorOptions options_;
    Monitor monitor_;
    CSystemTray tray_;
    QMenu *menu_ = nullptr;
    QAction *aboutAction_ = nullptr;
    QAction *toggleAction_ = nullptr;
    QAction *detailsAction_ = nullptr;
    QAction *settingsAction_ = nullptr;
    QAction *exitSeparator_ = nullptr;
    QMenu *muteMenu_ = nullptr;
    MonitorSettings settings_;
    ChangeNotices notices_;
    DesktopNotifier notifier_;
    MetricsServer metrics_;
    std::unique_ptr<HostHistory> history_;
    QPointer<QMessageBox> failureBox_;
    int unshownFailures_ = 0;
    bool aboutOpen_ = false;
    bool detailsOpen_ = false;
    bool settingsOpen_ = false;
};

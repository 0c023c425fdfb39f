#pragma once

#include "hoststore.h"
#include "hosttable.h"
#include "icmpbinding.h"
#include "systemtray.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class WindowBridge;

// Knobs a test turns; the program runs with the defaults.
struct MonitorOptions {
    QString icmpLibrary;  // empty: the library beside the program
    int minuteMs = 60000; // a host's interval is counted in these
};

// The monitor's whole state, never shown: the host table, the run state, a
// timer per host, the checks under way and the tray icon with its menu. Check
// threads share the table and the ICMP operations with it, so both outlive
// the frame until the last check has ended.
class CMainFrame : public QObject {
    Q_OBJECT
public:
    explicit CMainFrame(MonitorOptions options = {}, QObject *parent = nullptr);
    ~CMainFrame() override;

    // Start-up: the ICMP library, the stored hosts and run state, the
    // monitor, the tray icon. False (after saying why) when Vantry cannot run.
    bool create();

    bool StartMonitor();
    void StopMonitor();
    void toggleMonitor(); // the Start/Stop command
    bool running() const { return running_; }

    // A host's timer, and a check of it now (the timer's work, asked for by hand).
    bool setHostTimer(int number);
    void killHostTimer(int number);
    void checkNow(int number);

    HostTable &table();
    HostStore &store() { return store_; }
    CSystemTray &tray() { return tray_; }
    QMenu *trayMenu() const { return menu_; }

    void openAbout();
    void openDetails();
    void exit();

signals:
    // For an open Details window: a host's status changed, the tray's picture changed.
    void hostStatusChanged(int row, HostStatus status);
    void trayIconChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Shared;

    void buildMenu();
    void prepareMenu();
    void checkFinished(int number, HostStatus status);
    void alarm();
    void showRunState();
    // Runs a modal window whose menu item is grey while it is open; asked
    // again meanwhile, it does nothing.
    void runOnce(bool &open, const std::function<void()> &window);

    MonitorOptions options_;
    std::shared_ptr<Shared> shared_;
    HostStore store_;
    CSystemTray tray_;
    QMenu *menu_ = nullptr;
    QAction *aboutAction_ = nullptr;
    QAction *toggleAction_ = nullptr;
    QAction *detailsAction_ = nullptr;
    std::array<int, kMaxHosts> timers_{};
    bool running_ = true;
    bool aboutOpen_ = false;
    bool detailsOpen_ = false;
};

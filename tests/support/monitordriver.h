#pragma once

#include "mainframe.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Runs Vantry's main frame in the test process with its settings and history
// in a folder of the driver's own, never the user's.
class MonitorDriver {
public:
    MonitorDriver();
    ~MonitorDriver();

    QString settingsPath() const;
    // The settings file as the program leaves it.
    std::unique_ptr<QSettings> settings() const;
    // Stores hosts (name, then the other values as a host has them) and, when
    // given, the run state; anything stored before is gone.
    void storeHosts(const QList<HostRecord> &hosts, int programStatus = -1);

    bool open(int minuteMs = 60000);
    bool open(const MonitorOptions &options);
    CMainFrame &frame() { return *frame_; }
    HostRecord host(int slot) { return frame_->monitor().table().host(slot); }
    bool waitForStatus(int slot, HostStatus status, int timeoutMs = 15000);
    // Ends the frame and waits until no check is left.
    bool close();

private:
    QTemporaryDir folder_;
    std::unique_ptr<CMainFrame> frame_;
};

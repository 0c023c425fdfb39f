#pragma once

#include "hardwareaddress.h"
#include "ipaddress.h"
#include "linerecord.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

// The answering addresses of each range's last scan, kept between runs (in
// $XDG_STATE_HOME/Quorvel/Orvane scans.json), so a scan can say which hosts
// are new and which are gone. Addresses a scan did not reach (it was
// stopped) keep what the scan before said of them.
class ScanMemory {
public:
    // range: the first and last address of the sweep, "a.b.c.d-a.b.c.e".
    explicit ScanMemory(QString range);

    bool hasPrevious() const { return hasPrevious_; }
    // An address's outcome in this scan, compared with the last one.
    ScanChange compare(const IpAddress &address, bool answering);
    // The hardware address a host answered from, kept so that a host gone
    // since still shows it; 0 when none was ever seen.
    void rememberHardware(const IpAddress &address, HardwareAddress hardware);
    HardwareAddress hardwareOf(const IpAddress &address) const;
    int newCount() const { return newCount_; }
    int goneCount() const { return goneCount_; }
    // Keeps this scan's outcomes for the next one; false when the file
    // cannot be written.
    bool save() const;

    static QString fileName();

private:
    QJsonObject hardwareObject() const;

    QString range_;
    bool hasPrevious_ = false;
    QSet<QString> answering_;
    QHash<QString, HardwareAddress> hardware_;
    int newCount_ = 0;
    int goneCount_ = 0;
};

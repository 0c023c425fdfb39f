#pragma once

#include "icmpbinding.h"
#include "tooloptions.h"

#include <QString>

// Sets the computer's clock. The real one asks the system; tests record.
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // False when the system refuses.
    virtual bool setClock(qint64 microsecondsSince1970) = 0;
};

// The system's time service (systemd-timedated over D-Bus, which applies the
// desktop's own authorisation), or clock_settime where this process may.
class SystemClock : public ClockSetter {
public:
    bool setClock(qint64 microsecondsSince1970) override;
};

struct SynchronizeOutcome {
    QString message; // for a message box captioned "Synchronize"
    bool success = false;
};

// Reads the server's clock with the protocol the options choose (after one
// echo shows the server answers) and sets the local clock to it: to the
// Time service's second, or by NTP's offset. Runs on a worker thread.
SynchronizeOutcome synchronizeClock(const QString &server, const PingTraceOptions &options, const IcmpFunctions &icmp,
                                    ClockSetter &clock);

#pragma once

#include "icmpbinding.h"
#include "tooloptions.h"

#include <QString>

#include <functional>

// Sets the computer's clock. The real one asks the system; tests record.
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // False when the system refuses.
    virtual bool setClock(qint64 microsecondsSince1970) = 0;
    // Whether a step of more than kAskBeforeStepUs may be taken (stepUs:
    // the server's time less this computer's); asked before such a step only.
    virtual bool confirmStep(qint64 stepUs) = 0;
};

// A step of the clock larger than this is asked about first.
constexpr qint64 kAskBeforeStepUs = 5 * 60 * 1000000LL;

// "3 h 12 min ahead of", "2 days 4 h behind": a step as a user reads it, in
// its two largest units.
QString clockStepText(qint64 stepUs);

// The system's time service (systemd-timedated over D-Bus, which applies the
// desktop's own authorisation), or clock_settime where this process may.
class SystemClock : public ClockSetter {
public:
    // confirm: the user's answer to a large step.
    explicit SystemClock(std::function<bool(qint64 stepUs)> confirm) : confirm_(std::move(confirm)) {}
    bool setClock(qint64 microsecondsSince1970) override;
    bool confirmStep(qint64 stepUs) override { return confirm_(stepUs); }

private:
    std::function<bool(qint64)> confirm_;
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

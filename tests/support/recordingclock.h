#pragma once

#include "synchronize.h"

#include <QList>

// Records what Synchronize would do to the clock, never touching it.
class RecordingClock : public ClockSetter {
public:
    // accepts: what the system answers; confirms: what the user answers to a large step.
    explicit RecordingClock(bool accepts = true, bool confirms = true) : accepts_(accepts), confirms_(confirms) {}
    bool setClock(qint64 microsecondsSince1970) override
    {
        set.append(microsecondsSince1970);
        return accepts_;
    }
    bool confirmStep(qint64 stepUs) override
    {
        asked.append(stepUs);
        return confirms_;
    }
    QList<qint64> set;
    QList<qint64> asked; // the steps the user was asked about

private:
    bool accepts_;
    bool confirms_;
};

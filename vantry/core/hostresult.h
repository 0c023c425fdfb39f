#pragma once

#include "hostrecord.h"

#include <QMetaType>
#include <QStringList>

#include <optional>
#include <vector>

// A finished check, for whoever listens: the views, the alarm, and what
// keeps history or exports it.
struct HostResult {
    HostId id = 0;
    QString name;
    QString description;
    HostStatus before = NoResult; // as the check found it when it began
    HostStatus after = NoResult;
    std::optional<uint32_t> roundTripUs; // the answering echo's, when alive
    QDateTime checkedAt;
    HostStatus found = NoResult;       // what the check itself found; `after` is what is reported
    std::optional<double> lossPercent; // when the check sent several echoes
    int sent = 0;                      // echoes the check sent
    std::vector<uint32_t> answeredUs;  // the round trips of those answered
    IpAddress address;                 // the address checked, when the name resolved
    // Stopping, or answering again: when the host stopped answering, from the
    // first check that found it so (invalid when it never did).
    QDateTime outageStarted;
    // Down, or back from being down, while its parent was down: the parent's name.
    QString behindParent;
    // Newly down: hosts reached through it that went down since it was last
    // found well, judged before it in the same round; they are behind it now.
    QStringList nowBehind;
    // Still down, but its parent answers again: the parent's name. From this
    // check on, the outage is the host's own, to be said now.
    QString leftBehind;
};
Q_DECLARE_METATYPE(HostResult)

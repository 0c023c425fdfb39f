#pragma once

#include "hostrecord.h"
#include "hoststore.h"

#include <optional>
#include <vector>

// How a check measures a host and when a change is reported, stored in
// section "Options" beside the hosts.
struct CheckRule {
    int echoesPerCheck = 0;       // "Echoes per Check": 0 stops at the first answer, as before the rule
    int degradedLossPercent = 20; // "Degraded Loss Percent": at or above it a host is Degraded
    int degradedRttMs = 250;      // "Degraded RTT ms": a median round trip at or above it, too
    int checksBeforeAlert = 1;    // "Checks Before Alert": checks in a row before Down or Degraded is said
    int checksBeforeRecovery = 1; // "Checks Before Recovery": good checks in a row before Up is said

    static constexpr int kMaxEchoes = 20;
    static constexpr int kMaxChecksInARow = 10;
    // What a new install starts with; a stored file without the keys keeps the defaults above.
    static CheckRule newInstall();
};

// Each value of the rule, declared once: its key in the settings, its range,
// its place in the rule, and how the Settings dialog labels it.
struct CheckRuleValue {
    const char *key;
    int minimum;
    int maximum;
    int CheckRule::*value;
    const char *label;
    const char *unit;
};
const std::vector<CheckRuleValue> &checkRuleValues();

// The rule as stored. A new install writes its rule at once: the next start
// must not take the file for an older one that lacks the keys.
CheckRule loadCheckRule(HostStore &store);
void saveCheckRule(HostStore &store, const CheckRule &rule);

// What a check of several echoes found.
struct CheckMeasure {
    HostStatus status = NoAnswer;
    double lossPercent = 100;
    std::optional<uint32_t> medianUs;
};
// The echoes' round trips (none for those lost) judged by the rule.
CheckMeasure measureEchoes(const std::vector<std::optional<uint32_t>> &roundTrips, const CheckRule &rule);

// The status reported once a check found `found`, the host having been
// reported as `before`: a change is said only after the rule's number of
// checks in a row found it (the first check of a host is said at once). The
// host's candidate and streak keep the count.
HostStatus reportedStatus(HostRecord &host, HostStatus before, HostStatus found, const CheckRule &rule);

#pragma once

#include "checkrule.h"
#include "hostrecord.h"

#include <array>
#include <mutex>
#include <optional>
#include <vector>

// What a check takes from its host's record when it starts.
struct CheckRequest {
    int number = 0; // host number, 1..100
    QString name;
    uint32_t timeout = 0;
    uint32_t retries = 0;
    HostStatus before = NoResult;
    CheckRule rule;
};

// The monitor's 100 host slots. Check threads and the window thread both use
// it, so every access takes the table's lock; records leave it as copies.
class HostTable {
public:
    int count() const;
    HostRecord host(int slot) const;
    std::vector<HostRecord> hosts() const;
    bool contains(const QString &name) const; // letter case ignored
    bool allAlive() const;                    // true for an empty table

    // Replaces the whole list; slots past its end keep no name.
    void setHosts(const std::vector<HostRecord> &hosts);
    // False, with nothing changed, when every slot is taken.
    bool append(const HostRecord &host);
    void changeSettings(int slot, const QString &description, uint32_t interval, uint32_t timeout, uint32_t retries);

    // Marks host number as being checked, stamped with now; nothing for a
    // number that holds no host.
    std::optional<CheckRequest> beginCheck(int number, const QDateTime &now);
    // Writes a check's result, only while the record still holds the same name
    // and is still being checked: the status the rule reports, or nothing
    // when the result was dropped.
    std::optional<HostStatus> finishCheck(const CheckRequest &request, HostStatus found,
                                          const std::optional<CheckMeasure> &measure, const QDateTime &now);
    // The rule every later check takes.
    void setCheckRule(const CheckRule &rule);

private:
    mutable std::mutex mutex_;
    std::array<HostRecord, kMaxHosts> slots_;
    int count_ = 0;
    CheckRule rule_;
};

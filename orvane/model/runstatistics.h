#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include <QString>

// Milliseconds as a user reads them beside ping: three decimals below 1 ms,
// two below 10, one below 100, none above.
QString millisecondsText(double ms);
// A reply's "RTT:" detail: three decimals below 1 ms, whole milliseconds above.
QString roundTripText(uint32_t roundTripUs);

// Loss and round trips of a series of probes, kept as running sums: a run
// may go on for days in the same memory.
class RunStatistics {
public:
    void addAnswer(uint32_t roundTripUs);
    void addLoss();

    int sent() const { return sent_; }
    int received() const { return received_; }
    int lost() const { return sent_ - received_; }
    // Whole percent, rounded down, as the Ping summary has always shown it.
    int lossPercent() const { return sent_ > 0 ? lost() * 100 / sent_ : 0; }
    // Milliseconds; 0 while nothing was answered.
    double minMs() const { return received_ ? min_ / 1000.0 : 0; }
    double maxMs() const { return received_ ? max_ / 1000.0 : 0; }
    double avgMs() const;
    // The population standard deviation (ping's "mdev").
    double stdevMs() const;
    // The mean difference between one answer's round trip and the next's.
    double jitterMs() const;
    std::optional<double> lastMs() const;

private:
    int sent_ = 0;
    int received_ = 0;
    uint32_t min_ = 0;
    uint32_t max_ = 0;
    double sum_ = 0;
    double squares_ = 0;
    double differences_ = 0;
    std::optional<uint32_t> last_;
};

// Loss over the last minutes of a long run, counted per second for the last
// hour only, so a run of days keeps the same memory.
class RecentLoss {
public:
    // An echo ended `second` seconds into the run (never earlier than the last).
    void add(int64_t second, bool answered);
    // Percent lost over the `minutes` up to the last echo; none until the run
    // has lasted that long.
    std::optional<double> lossPercent(int minutes) const;

private:
    struct Second {
        int64_t at;
        int sent;
        int received;
    };
    std::deque<Second> seconds_; // the last hour's, oldest first
    int64_t first_ = -1;
};

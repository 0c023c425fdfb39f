#include "runstatistics.h"

#include <algorithm>
#include <cmath>

QString millisecondsText(double ms)
{
    const int decimals = ms < 1 ? 3 : ms < 10 ? 2 : ms < 100 ? 1 : 0;
    return QString::number(ms, 'f', decimals);
}

QString roundTripText(uint32_t roundTripUs)
{
    if (roundTripUs < 1000)
        return QString::number(roundTripUs / 1000.0, 'f', 3);
    return QString::number(roundTripUs / 1000);
}

void RunStatistics::addAnswer(uint32_t roundTripUs)
{
    min_ = received_ ? std::min(min_, roundTripUs) : roundTripUs;
    max_ = received_ ? std::max(max_, roundTripUs) : roundTripUs;
    if (last_)
        differences_ += std::abs(double(roundTripUs) - double(*last_));
    last_ = roundTripUs;
    sum_ += roundTripUs;
    squares_ += double(roundTripUs) * roundTripUs;
    ++sent_;
    ++received_;
}

void RunStatistics::addLoss()
{
    ++sent_;
}

double RunStatistics::avgMs() const
{
    return received_ ? sum_ / received_ / 1000.0 : 0;
}

double RunStatistics::stdevMs() const
{
    if (!received_)
        return 0;
    const double mean = sum_ / received_;
    return std::sqrt(std::max(0.0, squares_ / received_ - mean * mean)) / 1000.0;
}

double RunStatistics::jitterMs() const
{
    return received_ > 1 ? differences_ / (received_ - 1) / 1000.0 : 0;
}

std::optional<double> RunStatistics::lastMs() const
{
    if (!last_)
        return std::nullopt;
    return *last_ / 1000.0;
}

namespace {
constexpr int64_t kLongestWindowSeconds = 60 * 60;
}

void RecentLoss::add(int64_t second, bool answered)
{
    if (first_ < 0)
        first_ = second;
    if (seconds_.empty() || seconds_.back().at != second)
        seconds_.push_back({second, 0, 0});
    ++seconds_.back().sent;
    seconds_.back().received += answered;
    while (seconds_.front().at <= second - kLongestWindowSeconds)
        seconds_.pop_front();
}

std::optional<double> RecentLoss::lossPercent(int minutes) const
{
    if (seconds_.empty())
        return std::nullopt;
    const int64_t since = seconds_.back().at - int64_t(minutes) * 60;
    if (first_ > since)
        return std::nullopt;
    int sent = 0, received = 0;
    for (auto it = seconds_.rbegin(); it != seconds_.rend() && it->at > since; ++it) {
        sent += it->sent;
        received += it->received;
    }
    return sent ? 100.0 * (sent - received) / sent : 0.0;
}

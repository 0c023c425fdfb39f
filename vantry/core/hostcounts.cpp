#include "hostcounts.h"

#include "hostresult.h"

void HostCounts::take(const HostResult &result)
{
    ++checks;
    if (!isAnswering(result.after))
        ++failures;
    else if (result.roundTripUs)
        roundTripUs = result.roundTripUs;
    probesSent += quint64(result.sent);
    probesReceived += quint64(result.answeredUs.size());
    for (const uint32_t us : result.answeredUs) {
        int bucket = 0;
        while (bucket < kBuckets - 1 && us / 1e6 > rttBucketBound(bucket))
            ++bucket;
        // Past the last bound an answer counts only in +Inf (the count).
        if (us / 1e6 <= rttBucketBound(bucket))
            ++rttBuckets[size_t(bucket)];
        rttSumSeconds += us / 1e6;
    }
}

double rttBucketBound(int bucket)
{
    return 50e-6 * double(1u << bucket);
}

#include "optiontable.h"

#include <algorithm>

namespace {

template <auto Group, auto Member> int get(const OptionValues &values)
{
    return static_cast<int>((values.*Group).*Member);
}

template <auto Group, auto Member> void set(OptionValues &values, int value)
{
    using Stored = std::remove_reference_t<decltype((values.*Group).*Member)>;
    (values.*Group).*Member = static_cast<typename Stored::value_type>(value);
}

template <auto Group, auto Member> void setPlain(OptionValues &values, int value)
{
    (values.*Group).*Member = value;
}

} // namespace

int OptionDeclaration::fromStored(const long long *stored, bool newInstall) const
{
    const int fallback = newInstall && addedLater ? useDefault : absent;
    if (!stored)
        return fallback;
    if (clamped)
        return static_cast<int>(std::clamp<long long>(*stored, minimum, maximum));
    return *stored < minimum || *stored > maximum ? fallback : static_cast<int>(*stored);
}

const std::vector<OptionDeclaration> &optionTable()
{
    using O = OptionValues;
    using P = PingTraceOptions;
    using S = ScannerOptions;
    using W = WhoisOptions;
    using Id = OptionId;
    // clang-format off
    static const std::vector<OptionDeclaration> table = {
        //  id                  key                 min  max    absent default later  clamped
        {Id::PacketsToSend,   "Packets to Send",    1,    50,    5,    5, false, true,
         get<&O::pingTrace, &P::packetsToSend>, set<&O::pingTrace, &P::packetsToSend>},
        {Id::PingTimeout,     "Ping Timeout",       1,    30,    5,    5, false, true,
         get<&O::pingTrace, &P::pingTimeout>, set<&O::pingTrace, &P::pingTimeout>},
        {Id::PacketSize,      "Packet Size",        8,   512,   32,   32, false, true,
         get<&O::pingTrace, &P::packetSize>, set<&O::pingTrace, &P::packetSize>},
        {Id::NumberOfHops,    "Number of Hops",     1,   100,   30,   30, false, true,
         get<&O::pingTrace, &P::numberOfHops>, set<&O::pingTrace, &P::numberOfHops>},
        {Id::TraceParallel,   "Trace Parallel",     1,    32,    1,   16, true,  true,
         get<&O::pingTrace, &P::traceParallel>, set<&O::pingTrace, &P::traceParallel>},
        {Id::PingFirst,       "Ping First",         0,     1,    1,    1, true,  true,
         get<&O::pingTrace, &P::pingFirst>, set<&O::pingTrace, &P::pingFirst>},
        {Id::AddressFamily,   "Address Family",     0,     6,    0,    0, false, false,
         get<&O::pingTrace, &P::addressFamily>, set<&O::pingTrace, &P::addressFamily>},
        {Id::Autodetect,      "Autodetect",         0,     1,    1,    1, false, true,
         get<&O::whois, &W::autodetect>, setPlain<&O::whois, &W::autodetect>},
        {Id::WhoisPort,       "Port",               0, 65535,   43,   43, false, false,
         get<&O::whois, &W::port>, setPlain<&O::whois, &W::port>},
        {Id::Ascending,       "Ascending",          0,     1,    1,    1, false, true,
         get<&O::scanner, &S::ascending>, set<&O::scanner, &S::ascending>},
        {Id::StatusCheck,     "Enabled",            0,     1,    0,    1, true,  true,
         get<&O::scanner, &S::enabled>, set<&O::scanner, &S::enabled>},
        {Id::ScannerTimeout,  "Scanner Timeout",    1,    30,    5,    5, false, true,
         get<&O::scanner, &S::timeout>, set<&O::scanner, &S::timeout>},
        {Id::Retries,         "Retries",            0,     5,    0,    0, false, true,
         get<&O::scanner, &S::retries>, set<&O::scanner, &S::retries>},
        {Id::ScannerParallel, "Scanner Parallel",   1,   255,    1,  255, true,  true,
         get<&O::scanner, &S::parallel>, set<&O::scanner, &S::parallel>},
        {Id::WatchInterval,   "Watch Interval",   100, 60000, 1000, 1000, true,  true,
         get<&O::pingTrace, &P::watchIntervalMs>, set<&O::pingTrace, &P::watchIntervalMs>},
        {Id::FollowReferrals, "Follow Referrals",   0,     1,    1,    1, true,  true,
         get<&O::whois, &W::followReferrals>, setPlain<&O::whois, &W::followReferrals>},
        {Id::TcpFallback,     "Try TCP Ports",      0,     1,    0,    1, true,  true,
         get<&O::scanner, &S::tcpFallback>, set<&O::scanner, &S::tcpFallback>},
        {Id::WatchProbes,     "Watch Probes",       0,     1,    0,    0, true,  false,
         get<&O::pingTrace, &P::watchProbes>, set<&O::pingTrace, &P::watchProbes>},
        {Id::TimeProtocol,    "Time Protocol",      0,     1,    0,    0, true,  false,
         get<&O::pingTrace, &P::timeProtocol>, set<&O::pingTrace, &P::timeProtocol>},
    };
    // clang-format on
    return table;
}

const OptionDeclaration &option(OptionId id)
{
    return optionTable().at(static_cast<size_t>(id));
}

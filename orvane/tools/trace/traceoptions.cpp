#include "optiontable.h"

// The hop limit, the probes in flight, and the watch's pace and probes.
std::vector<OptionDeclaration> optionsOfTrace()
{
    using O = OptionValues;
    using P = PingTraceOptions;
    const OptionsPage page = PingTracePosition;
    return {
        declareOption<&O::pingTrace, &P::numberOfHops>("Number of Hops", 1, 100, 30, 30)
            .shown(page, "Trace", "Number of &Hops:"),
        declareOption<&O::pingTrace, &P::traceParallel>("Trace Parallel", 1, 32, 1, 16)
            .later()
            .shown(page, "Trace", "Probes at &once:"),
        declareOption<&O::pingTrace, &P::watchIntervalMs>("Watch Interval", 100, 60000, 1000, 1000)
            .later()
            .shown(page, "Trace", "&Watch every:")
            .in("ms"),
        declareOption<&O::pingTrace, &P::watchProbes>("Watch Probes", 0, 1, 0, 0)
            .later()
            .unclamped()
            .shown(page, "Trace", "Watch p&robes:")
            .tip("UDP datagrams pass where routers drop echoes")
            .among({{"ICMP echo", WatchIcmpEcho}, {"UDP", WatchUdp}}),
    };
}

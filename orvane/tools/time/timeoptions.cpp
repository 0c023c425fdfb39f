#include "optiontable.h"

// How the Time tab and Synchronize read a server's clock: a new install
// asks NTP (RFC 868 servers are rare now); older files keep the Time service.
std::vector<OptionDeclaration> optionsOfTime()
{
    using O = OptionValues;
    using P = PingTraceOptions;
    return {
        declareOption<&O::pingTrace, &P::timeProtocol>("Time Protocol", 0, 1, 0, 1)
            .later()
            .unclamped()
            .shown(PingTracePosition, "Ping", "Time proto&col:")
            .among({{"Time service (RFC 868)", TimeService}, {"NTP", TimeNtp}}),
    };
}

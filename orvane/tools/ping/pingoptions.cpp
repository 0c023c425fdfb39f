#include "optiontable.h"

// The echoes' count, wait and size, and two choices every tool follows: an
// echo before connecting, and which addresses of a name are used.
std::vector<OptionDeclaration> optionsOfPing()
{
    using O = OptionValues;
    using P = PingTraceOptions;
    const OptionsPage page = PingTracePosition;
    return {
        declareOption<&O::pingTrace, &P::packetsToSend>("Packets to Send", 1, 50, 5, 5)
            .shown(page, "Ping", "Packets to &Send:"),
        declareOption<&O::pingTrace, &P::pingTimeout>("Ping Timeout", 1, 30, 5, 5)
            .shown(page, "Ping", "&Timeout:")
            .in("sec"),
        declareOption<&O::pingTrace, &P::packetSize>("Packet Size", 8, 512, 32, 32)
            .shown(page, "Ping", "Packet Si&ze:")
            .in("bytes"),
        // Daytime, Time and Services ask only a host that answers an echo, unless this is off.
        declareOption<&O::pingTrace, &P::pingFirst>("Ping First", 0, 1, 1, 1)
            .later()
            .shown(page, "Ping", "Ping &before connecting")
            .as(OptionControl::Check),
        declareOption<&O::pingTrace, &P::addressFamily>("Address Family", 0, 6, 0, 0)
            .unclamped()
            .shown(page, "Ping", "&Addresses:")
            .among({{"Automatic", 0}, {"IPv4 only", 4}, {"IPv6 only", 6}}),
    };
}

#include "optiontable.h"

// Which server is asked, on which port, and whether referrals are followed;
// the server list and RDAP's list are kept apart.
std::vector<OptionDeclaration> optionsOfWhois()
{
    using O = OptionValues;
    using W = WhoisOptions;
    const OptionsPage page = WhoisPosition;
    return {
        declareOption<&O::whois, &W::autodetect>("Autodetect", 0, 1, 1, 1)
            .shown(page, "Server", "&Autodetect")
            .as(OptionControl::Check),
        declareOption<&O::whois, &W::port>("Port", 0, 65535, 43, 43)
            .unclamped()
            .shown(page, "Server", "&Port:")
            .as(OptionControl::Field)
            .onlyWhile("Autodetect", false),
        declareOption<&O::whois, &W::followReferrals>("Follow Referrals", 0, 1, 1, 1)
            .later()
            .shown(page, "Server", "Follow referral&s")
            .as(OptionControl::Check),
    };
}

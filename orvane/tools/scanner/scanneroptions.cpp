#include "optiontable.h"

// The sweep's direction, and the status check: its wait, retries, addresses
// at once and whether TCP ports are tried; the ports are kept apart.
std::vector<OptionDeclaration> optionsOfScanner()
{
    using O = OptionValues;
    using S = ScannerOptions;
    const OptionsPage page = ScannerPosition;
    const char *const status = "Status Check";
    return {
        declareOption<&O::scanner, &S::ascending>("Ascending", 0, 1, 1, 1)
            .shown(page, "Scan", "&Ascending")
            .as(OptionControl::Check),
        declareOption<&O::scanner, &S::enabled>("Enabled", 0, 1, 0, 1)
            .later()
            .shown(page, status, "&Enabled")
            .as(OptionControl::Check),
        declareOption<&O::scanner, &S::timeout>("Scanner Timeout", 1, 30, 5, 5)
            .shown(page, status, "&Timeout:")
            .in("sec")
            .onlyWhile("Enabled"),
        declareOption<&O::scanner, &S::retries>("Retries", 0, 5, 0, 0)
            .shown(page, status, "&Retries:")
            .onlyWhile("Enabled"),
        declareOption<&O::scanner, &S::parallel>("Scanner Parallel", 1, 256, 1, 256)
            .later()
            .shown(page, status, "Addresses at &once:")
            .onlyWhile("Enabled"),
        declareOption<&O::scanner, &S::tcpFallback>("Try TCP Ports", 0, 1, 0, 1)
            .later()
            .shown(page, status, "When no echo, try T&CP ports")
            .tip("Hosts that drop echoes still accept or refuse connections")
            .as(OptionControl::Check)
            .onlyWhile("Enabled"),
    };
}

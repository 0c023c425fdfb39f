#pragma once

#include "tooloptions.h"

#include <vector>

// Every single-valued option, declared once: where it is stored, its range and
// its three defaults. The settings store, the option pages and their tests all
// read this table; the lists (whois servers, services) are kept apart.
enum class OptionId {
    PacketsToSend,
    PingTimeout,
    PacketSize,
    NumberOfHops,
    TraceParallel,
    PingFirst,
    AddressFamily,
    Autodetect,
    WhoisPort,
    Ascending,
    StatusCheck,
    ScannerTimeout,
    Retries,
    ScannerParallel,
    WatchInterval,
    FollowReferrals,
    TcpFallback,
    WatchProbes,
    TimeProtocol,
};

struct OptionDeclaration {
    OptionId id;
    const char *key; // value name in the settings' "Options" section
    int minimum;
    int maximum;
    // What a settings file without the key means: the behaviour of the
    // version that wrote it.
    int absent;
    int useDefault;
    // An option added after the first release: a new install (no settings
    // file at all) starts with its "Use Default" value, not with absent.
    bool addedLater;
    // A stored value out of range is pulled into it, or (false) means absent.
    bool clamped;
    int (*get)(const OptionValues &values);
    void (*set)(OptionValues &values, int value);

    // The value a stored entry stands for (nullptr: none stored).
    int fromStored(const long long *stored, bool newInstall) const;
};

const std::vector<OptionDeclaration> &optionTable();
const OptionDeclaration &option(OptionId id);

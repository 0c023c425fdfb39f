#pragma once

#include "ipaddress.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

// A tool's handle of a line it inserted, given by its view in insertion
// order; 0 is the root.
using LineId = std::uintptr_t;

// Indices into the shared response image list.
enum ResponseImage {
    ImageComputer = 0, // a run's top line
    ImageLinkedComputers = 1,
    ImageSuccess = 2,
    ImageFailure = 3,
    ImageDetail = 4,
    ImageProgress = 5,
    ImageCrossedComputer = 6
};

// What a line stands for, beside its text and picture.
enum class LineKind {
    Plain,       // no data of its own (a detail, a notice)
    Run,         // a run's top line while it works; name: the target as typed
    RunEnded,    // the same once the run has ended
    Reply,       // an echo answered: address, round trip, TTL (hop limit), status
    Timeout,     // an echo without an answer (hop: the Trace hop)
    Hop,         // a Trace hop: hop, address, name (empty: none), round trip
    HostName,    // a name found: name (Lookup's names, Local Info's computer)
    HostAddress, // an address found: address
    Failure,     // something failed: status is the socket layer's code, 0 when none
    ScanRow,     // a Scanner row: address, name (empty: none), status (ScanStatus)
    Service,     // a service's answer: status 1 answered, 0 not
    DnsRecord,   // a DNS answer's record: name (owner), ttl, status (type), address (A, AAAA)
};

// How a Scanner row compares with the previous scan of the same range.
enum class ScanChange : int8_t { Same, New, Gone };

// A Scanner row's findings beside its echo.
struct ScanFindings {
    uint64_t hardware = 0; // a directly attached host's hardware address; 0: none known
    uint16_t port = 0;     // the TCP port that proved the host there, when one did
    ScanChange change = ScanChange::Same;
};

// A line as data: rules, menus, exports and listeners read this, never the text.
struct LineRecord {
    LineKind kind = LineKind::Plain;
    IpAddress address;
    QString name;
    std::optional<uint32_t> roundTripUs;
    int ttl = -1; // TTL, or the IPv6 hop limit; -1 when none
    int hop = 0;
    int status = 0;
    ScanFindings scan;
};
Q_DECLARE_METATYPE(LineRecord)

// A kind's name in files and tests ("run-ended", "reply", ...).
const char *lineKindName(LineKind kind);

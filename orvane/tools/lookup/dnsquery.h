#pragma once

#include "ipaddress.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The record types Lookup asks for. The first, "Addresses", is the system's
// own resolution of a name or an address, as Lookup always did; the others
// ask a DNS server directly.
struct RecordTypeChoice {
    const char *name;
    uint16_t code; // the DNS type; 0 for Addresses
};
const std::vector<RecordTypeChoice> &recordTypeChoices();
// The choice of that name (letter case ignored), or -1.
int recordTypeIndex(const QString &name);

// One record of an answer.
struct DnsRecord {
    QString owner;
    uint32_t ttl = 0;
    uint16_t type = 0;
    QString typeName;
    QString data;      // presentation form, as zone files write it
    IpAddress address; // A and AAAA
};

// What a DNS server said to one query.
struct DnsResponse {
    QString failure; // empty when a response came; else why none did
    QString server;  // the server that answered: "198.18.3.2 port 53"
    double elapsedMs = 0;
    bool overTcp = false; // the UDP answer was truncated, so TCP asked again
    bool authoritative = false, truncated = false, recursionAvailable = false, authenticatedData = false;
    int rcode = 0;
    QString rcodeName; // "NOERROR", "NXDOMAIN", ...
    std::vector<DnsRecord> answers;
    std::vector<DnsRecord> authority;    // the SOA of a negative answer
    std::optional<uint32_t> negativeTtl; // how long a negative answer may be kept
    int ignoredAnswers = 0;              // datagrams that were not the answer to the query

    // The flags that are set, in words ("authoritative, recursion available"), or "none".
    QString flagsText() const;
    // The response code, with what it means when it is not NOERROR.
    QString rcodeText() const;
};

// Where to ask: empty for the system's resolvers (resolv.conf); else an
// address or a name, with an optional port ("192.0.2.1", "192.0.2.1:5353",
// "[2001:db8::1]:53", "ns.example", "ns.example:53"). Nothing when the text
// is none of these.
struct DnsServerChoice {
    bool system = true;
    QString host;
    uint16_t port = 53;
};
std::optional<DnsServerChoice> parseDnsServer(const QString &text);

// Asks for name's records of type (an address is turned into its reverse
// name and asks PTR), over UDP and again over TCP when the answer is
// truncated. Only the answer to this query from the server asked counts;
// each server is waited for up to timeoutMs over UDP, and the TCP exchange
// as a whole as long. Blocks: run it off the window thread.
DnsResponse queryDns(const QString &name, uint16_t type, const DnsServerChoice &server, int timeoutMs);

#pragma once

#include "ipaddress.h"

#include <QString>

#include <cstdint>
#include <vector>

// Where one query goes.
struct DnsPeer {
    IpAddress address;
    uint16_t port = 53;
};

// One query's exchange with one server: the answer to it, or why none came.
struct DnsExchange {
    std::vector<uint8_t> answer; // empty when none came
    QString failure;
    int ignored = 0; // datagrams that were not the answer to this query
};

// True when answer (wire form) answers query: the same ID, the answer bit
// set, and the same question (the name's letter case aside).
bool answersQuery(const std::vector<uint8_t> &query, const uint8_t *answer, size_t size);

// Over UDP from a socket connected to the server, so only its address and
// port are heard; anything else that arrives is counted and waited past
// until the answer or the timeout.
DnsExchange exchangeOverUdp(const DnsPeer &server, const std::vector<uint8_t> &query, int timeoutMs);
// Over TCP, the whole exchange (connect, send, every byte of the answer)
// within timeoutMs.
DnsExchange exchangeOverTcp(const DnsPeer &server, const std::vector<uint8_t> &query, int timeoutMs);

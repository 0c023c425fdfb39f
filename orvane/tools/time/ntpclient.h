#pragma once

#include "ipaddress.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Times in this file are nanoseconds since 1970-01-01 00:00 UTC.
using UnixNs = int64_t;

// A 64-bit NTP timestamp (seconds since 1900 and a binary fraction) as
// Unix time, in the era nearest `near`: the 32-bit seconds wrap in 2036, so
// the era is the one that puts the time within 68 years of the local clock.
UnixNs ntpToUnix(uint64_t timestamp, UnixNs near);
uint64_t unixToNtp(UnixNs time);

// One answer of an NTP server in client mode (RFC 5905), with the four
// timestamps: t1 the request left, t2 the server received it, t3 the
// server answered, t4 the answer arrived.
struct NtpSample {
    int leap = 0; // 0 none, 1 last minute has 61 s, 2 59 s, 3 not synchronized
    int version = 0;
    int stratum = 0; // 0 Kiss-o'-Death, 1 primary, 2..15 secondary, 16 not synchronized
    int poll = 0;
    int precision = 0; // log2 seconds
    uint32_t referenceId = 0;
    UnixNs t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    bool zeroTimestamp = false; // the server sent a receive or transmit time of 0

    // ((t2 - t1) + (t3 - t4)) / 2: how far the server's clock is ahead.
    int64_t offsetNs() const { return ((t2 - t1) + (t3 - t4)) / 2; }
    // (t4 - t1) - (t3 - t2): the time on the wire, both ways.
    int64_t delayNs() const { return (t4 - t1) - (t3 - t2); }
    bool kissOfDeath() const { return stratum == 0; }
    bool unsynchronized() const { return leap == 3 || stratum >= 16; }
    // No time at all (RFC 5905's bogus checks): a zero receive or transmit
    // time, or a negative delay; a Kiss-o'-Death is read for its code alone.
    bool bogus() const { return !kissOfDeath() && (zeroTimestamp || delayNs() < 0); }
    // The four ASCII letters of a Kiss-o'-Death code or a primary server's
    // source ("RATE", "GPS"); else the upstream server's IPv4 address, or
    // for IPv6 the first four bytes of its address's hash.
    QString referenceText() const;
};

// What a Kiss-o'-Death code asks, in words ("rate exceeded: ask less often").
QString kissCodeMeaning(const QString &code);

// A request's 48 bytes, its transmit timestamp t1.
QByteArray ntpRequest(uint64_t transmitTimestamp);
// An answer to the request that carried transmitTimestamp; nothing when it
// is too short, not from a server, or answers another request.
std::optional<NtpSample> parseNtpAnswer(const QByteArray &answer, uint64_t transmitTimestamp, UnixNs t1, UnixNs t4);

// Answers asked for, of which the one with the lowest delay counts.
constexpr int kNtpSamples = 4;

// What asking a server several times found.
struct NtpOutcome {
    std::vector<NtpSample> samples; // the answers, in order
    int asked = 0;
    bool socketFailed = false;
    bool refused = false; // the server's system said no one listens there
    // The answer with the lowest delay (the least disturbed by the network),
    // bogus ones never; a Kiss-o'-Death, when one came, ends the asking and
    // is the outcome.
    std::optional<NtpSample> best() const;

    // What keeps the outcome from giving a time to trust, if anything.
    enum class Trouble { None, NoSocket, Refused, Silent, KissOfDeath, Unsynchronized, Bogus };
    Trouble trouble() const;
};

// Asks the server's NTP port kNtpSamples times, one request after another's
// answer or timeout, each waiting up to timeoutMs.
NtpOutcome askNtpServer(const IpAddress &server, int timeoutMs);
UnixNs systemTimeNs();

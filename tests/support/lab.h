#pragma once

#include <QtTest>

// The lab's addresses and names (tests/lab/lab.sh builds it). Lab tests run
// inside the lab's client namespace; anywhere else they skip, so nothing they
// send can leave this machine.
namespace lab {
inline const char *const kClient = "198.18.1.2";
inline const char *const kRouter1 = "198.18.1.1";
inline const char *const kRouter2 = "198.18.2.2";
inline const char *const kServer = "198.18.3.2";
inline const char *const kSilentServer = "198.18.3.3";
inline const char *const kCountedServer = "198.18.3.4"; // silent, counts echoes; the Scanner test's alone
inline const char *const kRejected = "198.18.50.1";     // r1 answers: host unreachable
inline const char *const kServerName = "srv.lab.test";
inline const char *const kAliasName = "alias.lab.test";
inline const char *const kUnknownName = "nosuch.lab.test";
inline const char *const kDualName = "dual.lab.test";         // kServer and kServerV6
inline const char *const kV6OnlyName = "v6only.lab.test";     // kServerV6 alone
inline const char *const kServerV6 = "2001:2:0:3::2";         // PTR dual.lab.test; daytime, time, echo, finger, whois
inline const char *const kRouter1V6 = "2001:2:0:1::1";        // PTR r1.lab.test
inline const char *const kRouter2V6 = "2001:2:0:2::2";        // PTR r2.lab.test
inline const char *const kSilentServerV6 = "2001:2:0:3::3";   // srv drops everything sent to it
inline const char *const kRejectedV6 = "2001:2:0:50::1";      // r1 answers: address unreachable
inline const char *const kFallbackName = "fallback.lab.test"; // kRejectedV6 first, then kServer
inline const char *const kSilentHopTarget = "198.18.3.13";    // r2 keeps quiet on the way there
inline const char *const kSlowName = "host.slow.lab.test";    // the lab's DNS never answers it
inline const char *const kServerNet = "198.18.3.0";           // r2 rejects it: host unreachable
inline const char *const kSilentNet = "198.18.6";             // a /24 that r1 drops without a word
inline const char *const kNoPingNet = "198.18.7";             // a /24 of srv's: echoes dropped, closed ports refuse

// TCP ports on kServer: inetd's standard services, and peers whose answers the
// tests choose.
enum Port {
    FilteredPort = 9,                // dropped: a connection attempt hangs
    ClosedPort = 10,                 // refused
    WhoisPort = 43,                  // "Query: <query>" then 40 CR LF lines
    WhoisLfPort = 4301,              // the same with lines ending in LF alone
    WhoisEmptyPort = 4302,           // closes without a byte
    WhoisBigPort = 4303,             // "Query: <query>" then 5 MB
    StallPort = 4304,                // accepts, never answers, never closes
    WhoisControlPort = 4305,         // NUL, control and non-UTF-8 bytes
    WhoisTricklePort = 4306,         // one byte every 200 ms, never an end
    WhoisResetPort = 4307,           // a line, a line without its end, then a reset
    WhoisSlowLinesPort = 4308,       // ten lines 150 ms apart, then the peer closes
    WhoisSilentReferralPort = 4309,  // refers to kSilentServer, which drops everything
    WhoisOddPortReferralPort = 4310, // refers to whois://198.18.3.12:25/
};
// Daytime (13) and time (37) servers with chosen answers, on srv's other addresses.
inline const char *const kDaytimeLong = "198.18.3.10";    // more than 30 bytes
inline const char *const kDaytimeCrLf = "198.18.3.11";    // a CR LF inside the first 30 bytes
inline const char *const kDaytime600 = "198.18.3.12";     // 600 bytes, no line end, then the peer closes
inline const char *const kNoPing = "198.18.3.16";         // drops echoes; daytime as kDaytimeLong, time port closed
inline const char *const kWhoisRegistry = "198.18.3.10";  // whois: refers to kWhoisRegistrar
inline const char *const kWhoisRoot = "198.18.3.12";      // whois: refers every query to kWhoisRegistry
inline const char *const kWhoisRegistrar = "198.18.3.11"; // whois: refers back to kWhoisRegistry
inline const char *const kLossy = "198.18.3.17";          // every second packet there is lost on the way
inline const char *const kLossyForTrace = "198.18.3.19";  // the same, counted apart: tests run side by side
inline const char *const kRandomLoss =
    "198.18.3.20";                                   // r1 loses 30 % of the packets there at random: loss from hop 2 on
inline const char *const kLimited = "198.18.3.18";   // answers all; r2 answers every second probe expiring on the way
inline const char *const kTimeAhead = "198.18.3.10"; // the clock plus 5 s
inline const char *const kTimeBehind = "198.18.3.11"; // the clock minus 5 s
inline const char *const kTime1970 = "198.18.3.12";   // 2208988800: 1970-01-01 00:00 UTC
inline const char *const kTimeZero = "198.18.3.13";   // 0: 2036-02-07 06:28:16 UTC after the wrap
inline const char *const kTimeEmpty = "198.18.3.14";  // closes without a byte
inline const char *const kTimeSplit = "198.18.3.15";  // the clock in two segments
// DNS: Knot DNS, authoritative for knot.test (signed), also on kServerV6;
// a server of the tests' own that answers everything SERVFAIL.
inline const char *const kKnot = "198.18.3.13";
inline const char *const kDnsServfail = "198.18.3.10";
// Answers 198.18.3.2 after forged answers (198.18.66.x); "tc-*" names are
// truncated over UDP and answered over TCP as the name says (labpeer.cpp).
inline const char *const kDnsForging = "198.18.3.11";
// RDAP over HTTP on kServer (tests/lab/rdappeer.py): example.test, ip/ADDRESS,
// missing.test (404), huge.test (50 MiB), slow.test (never ends),
// moved.test (to ftp://), hop.test (to example.test).
inline const char *const kRdapBase = "http://198.18.3.2:8080/";
// NTP (UDP 123): chronyd on kServer and kServerV6; peers of the tests' own.
inline const char *const kNtpUnsynchronized = "198.18.3.10"; // stratum 16, leap indicator 3
inline const char *const kNtpKiss = "198.18.3.11";           // Kiss-o'-Death "RATE"
inline const char *const kNtp2040 = "198.18.3.12";           // synchronized, its clock 420000000 s ahead (2040)
inline const char *const kNtpZero = "198.18.3.13";           // stratum 2, receive and transmit times of 0
inline const char *const kNtpLate = "198.18.3.14";           // stratum 2, transmits 1000 s after it receives
} // namespace lab

bool insideLabClient();

// Echo requests that kCountedServer has swallowed so far (a counter on srv),
// or -1 when it cannot be read (as an ordinary user).
int countedServerEchoes();

#define REQUIRE_LAB()                                                                                                  \
    do {                                                                                                               \
        if (!insideLabClient())                                                                                        \
            QSKIP("runs only inside the lab's client namespace (tests/lab/lab.sh)");                                   \
    } while (0)

#define ORVANE_LAB_TEST_MAIN(TestObject)                                                                               \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        QCoreApplication::setApplicationName(QStringLiteral(TEST_PROGRAM_NAME));                                       \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

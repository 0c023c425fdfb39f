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
inline const char *const kRejected = "198.18.50.1"; // r1 answers: host unreachable
inline const char *const kServerName = "srv.lab.test";
inline const char *const kAliasName = "alias.lab.test";
inline const char *const kUnknownName = "nosuch.lab.test";
} // namespace lab

bool insideLabClient();

#define REQUIRE_LAB()                                                                            \
    do {                                                                                         \
        if (!insideLabClient())                                                                  \
            QSKIP("runs only inside the lab's client namespace (tests/lab/lab.sh)");             \
    } while (0)

#define ORVANE_LAB_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char *argv[])                                                             \
    {                                                                                            \
        QApplication app(argc, argv);                                                            \
        TestObject test;                                                                         \
        return QTest::qExec(&test, argc, argv);                                                  \
    }

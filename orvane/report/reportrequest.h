#pragma once

#include <cstring>

// Whether a command line asks for the report mode (or its help) instead of
// the window: Orvane started without these behaves as it always has. Plain
// C++, so the program that only chooses between the two loads nothing more.
inline bool asksForReport(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0
            || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

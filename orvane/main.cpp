// Orvane's command: starts the window or the report mode, each a program of
// its own beside this one. The report mode then loads none of the window's
// libraries, whose loading alone took most of its start-up.

#include "reportrequest.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const bool report = asksForReport(argc, argv);
    const char *const name = report ? "orvane-report" : "orvane-window";
    char self[PATH_MAX] = {};
    char program[PATH_MAX + 32] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const char *slash = length > 0 ? std::strrchr(self, '/') : nullptr;
    std::snprintf(program, sizeof program, "%.*s%s", slash ? int(slash - self + 1) : 0, self, name);
    // The same process goes on as the chosen program, with the same arguments.
    execv(program, argv);
    std::fprintf(stderr, "orvane: cannot start %s: %s\n", program, std::strerror(errno));
    return report ? 2 : 1;
}

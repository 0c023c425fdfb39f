#include "socketlayer.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

bool startSocketLayer(SocketLayerInfo &info)
{
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    close(probe);

    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return false;

    info.versionMajor = 1;
    info.versionMinor = 1;
    info.highestMajor = 2;
    info.highestMinor = 2;
    info.description = QStringLiteral("Linux BSD sockets over the kernel's IPv4 stack");
    info.systemStatus = QStringLiteral("Running");
    info.maxSockets = files.rlim_cur == RLIM_INFINITY ? 0 : static_cast<long>(files.rlim_cur);
    info.maxUdpDatagram = 65507;
    return true;
}

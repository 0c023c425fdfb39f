#include "lab.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

bool insideLabClient()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs *entry = list; entry && !found; entry = entry->ifa_next)
        found = entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET
            && reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr == inet_addr(lab::kClient);
    freeifaddrs(list);
    return found;
}

#include "neighbours.h"

#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kUsableStates = NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT;

// One neighbour message's address and hardware address, when it has both.
void takeNeighbour(const nlmsghdr *message, int interfaceIndex, bool learntOnly,
                   std::unordered_map<IpAddress, HardwareAddress> &table)
{
    const auto *neighbour = static_cast<const ndmsg *>(NLMSG_DATA(message));
    if (!(neighbour->ndm_state & kUsableStates) || (interfaceIndex > 0 && neighbour->ndm_ifindex != interfaceIndex))
        return;
    if (learntOnly && (neighbour->ndm_state & (NUD_PERMANENT | NUD_NOARP)))
        return;
    IpAddress address;
    HardwareAddress hardware = 0;
    int length = int(RTM_PAYLOAD(message));
    for (const rtattr *attribute = RTM_RTA(neighbour); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        const auto *data = static_cast<const uint8_t *>(RTA_DATA(attribute));
        const size_t size = RTA_PAYLOAD(attribute);
        if (attribute->rta_type == NDA_DST && neighbour->ndm_family == AF_INET && size == 4) {
            uint8_t bytes[4];
            std::memcpy(bytes, data, 4);
            address = IpAddress::fromIPv4(bytes);
        } else if (attribute->rta_type == NDA_DST && neighbour->ndm_family == AF_INET6 && size == 16) {
            uint8_t bytes[16];
            std::memcpy(bytes, data, 16);
            const bool linkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
            address = IpAddress::fromIPv6(bytes, linkLocal ? uint32_t(neighbour->ndm_ifindex) : 0);
        } else if (attribute->rta_type == NDA_LLADDR && size == 6) {
            for (size_t i = 0; i < 6; ++i)
                hardware = hardware << 8 | data[i];
        }
    }
    if (!address.isNull() && hardware)
        table[address] = hardware;
}

} // namespace

std::unordered_map<IpAddress, HardwareAddress> neighbourTable(int interfaceIndex, bool learntOnly)
{
    std::unordered_map<IpAddress, HardwareAddress> table;
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return table;
    struct {
        nlmsghdr header;
        ndmsg neighbour;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.neighbour.ndm_family = AF_UNSPEC;
    if (send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        close(fd);
        return table;
    }
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
        const ssize_t received = recv(fd, buffer, sizeof buffer, 0);
        if (received <= 0)
            break;
        int left = int(received);
        for (const auto *message = reinterpret_cast<const nlmsghdr *>(buffer); NLMSG_OK(message, left);
             message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (message->nlmsg_type == RTM_NEWNEIGH)
                takeNeighbour(message, interfaceIndex, learntOnly, table);
        }
    }
    close(fd);
    return table;
}

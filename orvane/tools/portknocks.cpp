#include "portknocks.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Sockets this process lets the knocks have at once: the descriptor limit is
// raised to what the system allows, and some are left for everything else.
int socketBudget()
{
    static const int budget = [] {
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 256;
        if (limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 65536);
            setrlimit(RLIMIT_NOFILE, &limit);
            getrlimit(RLIMIT_NOFILE, &limit);
        }
        return int(std::clamp<rlim_t>(limit.rlim_cur, 512, 65536)) - 256;
    }();
    return budget;
}

// A connection under way: -1 when it could not be started at all.
int startConnection(const IpAddress &address, uint16_t port, std::optional<PortKnocks::Answer> &answer)
{
    sockaddr_storage storage{};
    const socklen_t size = address.toSockaddr(storage, port);
    const int fd = socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr *>(&storage), size) == 0;
    const int error = connected ? 0 : errno;
    if (connected || error == ECONNREFUSED) {
        if (!answer)
            answer = PortKnocks::Answer{port, connected};
        close(fd);
        return -1;
    }
    if (error != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

PortKnocks::~PortKnocks()
{
    for (auto &entry : knocks_)
        closeAll(entry.second);
}

void PortKnocks::closeAll(Knock &knock)
{
    for (const auto &socket : knock.sockets)
        close(socket.first);
    knock.sockets.clear();
}

bool PortKnocks::start(uint64_t key, const IpAddress &address, const QList<uint16_t> &ports, Clock::time_point deadline)
{
    if (open_ + int(ports.size()) > socketBudget() && open_ > 0)
        return false;
    Knock knock{deadline, {}, {}};
    for (const uint16_t port : ports) {
        const int fd = startConnection(address, port, knock.answer);
        if (fd >= 0)
            knock.sockets.emplace_back(fd, port);
    }
    open_ += int(knock.sockets.size());
    knocks_[key] = std::move(knock);
    return true;
}

void PortKnocks::cancel(uint64_t key)
{
    const auto found = knocks_.find(key);
    if (found == knocks_.end())
        return;
    open_ -= int(found->second.sockets.size());
    closeAll(found->second);
    knocks_.erase(found);
}

std::vector<PortKnocks::Ended> PortKnocks::takeEnded()
{
    std::vector<pollfd> polled;
    polled.reserve(size_t(open_));
    for (const auto &entry : knocks_)
        for (const auto &socket : entry.second.sockets)
            polled.push_back({socket.first, POLLOUT, 0});
    if (!polled.empty())
        poll(polled.data(), nfds_t(polled.size()), 0);

    std::vector<Ended> ended;
    const auto now = Clock::now();
    size_t next = 0;
    for (auto it = knocks_.begin(); it != knocks_.end();) {
        Knock &knock = it->second;
        // Ports answer in any order; the first in the list among those that did is named.
        for (auto socket = knock.sockets.begin(); socket != knock.sockets.end(); ++next) {
            if (!polled[next].revents) {
                ++socket;
                continue;
            }
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(socket->first, SOL_SOCKET, SO_ERROR, &error, &size);
            if (!knock.answer && (error == 0 || error == ECONNREFUSED))
                knock.answer = Answer{socket->second, error == 0};
            close(socket->first);
            --open_;
            socket = knock.sockets.erase(socket);
        }
        if (knock.answer || knock.sockets.empty() || now >= knock.deadline) {
            open_ -= int(knock.sockets.size());
            closeAll(knock);
            ended.push_back({it->first, knock.answer});
            it = knocks_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

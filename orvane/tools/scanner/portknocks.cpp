#include "portknocks.h"

#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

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

// The first port goes alone: a host that answers on it is spared the others,
// which follow when it has not answered by then.
constexpr auto kOthersAfter = std::chrono::milliseconds(2);

} // namespace

PortKnocks::PortKnocks() : epoll_(epoll_create1(EPOLL_CLOEXEC)) {}

PortKnocks::~PortKnocks()
{
    for (auto &entry : knocks_)
        closeAll(entry.second);
    if (epoll_ >= 0)
        close(epoll_);
}

void PortKnocks::closeAll(Knock &knock)
{
    for (const auto &socket : knock.sockets) {
        owners_.erase(socket.first);
        close(socket.first);
    }
    open_ -= int(knock.sockets.size());
    knock.sockets.clear();
    waiting_ -= int(knock.waiting.size());
    knock.waiting.clear();
}

bool PortKnocks::start(uint64_t key, const IpAddress &address, const QList<uint16_t> &ports, Clock::time_point deadline)
{
    if (epoll_ < 0 || (open_ + waiting_ + int(ports.size()) > socketBudget() && open_ + waiting_ > 0))
        return false;
    Knock &knock = knocks_[key];
    knock = Knock{deadline, address, ports, Clock::now() + kOthersAfter, {}, {}};
    waiting_ += int(ports.size());
    connectWaiting(key, knock, 1);
    // Nothing under way and nothing to go on with: the others go at once.
    if (knock.sockets.empty() && !knock.answer)
        connectWaiting(key, knock, int(knock.waiting.size()));
    return true;
}

void PortKnocks::connectWaiting(uint64_t key, Knock &knock, int count)
{
    for (; count > 0 && !knock.waiting.isEmpty() && !knock.answer; --count) {
        const uint16_t port = knock.waiting.takeFirst();
        --waiting_;
        const int fd = startConnection(knock.address, port, knock.answer);
        if (fd < 0)
            continue;
        epoll_event event{};
        event.events = EPOLLOUT;
        event.data.fd = fd;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
            close(fd);
            continue;
        }
        knock.sockets.emplace_back(fd, port);
        owners_[fd] = key;
        ++open_;
    }
}

void PortKnocks::cancel(uint64_t key)
{
    const auto found = knocks_.find(key);
    if (found == knocks_.end())
        return;
    closeAll(found->second);
    knocks_.erase(found);
}

std::vector<PortKnocks::Ended> PortKnocks::takeEnded()
{
    // Ready sockets stay ready until closed: one look takes them all.
    std::vector<epoll_event> events(size_t(std::max(open_, 1)));
    const int count = epoll_wait(epoll_, events.data(), int(events.size()), 0);
    std::set<int> ready;
    std::set<uint64_t> touched;
    for (int i = 0; i < count; ++i) {
        ready.insert(events[size_t(i)].data.fd);
        touched.insert(owners_.at(events[size_t(i)].data.fd));
    }
    for (const uint64_t key : touched) {
        Knock &knock = knocks_.at(key);
        // Ports answer in any order; the first in the list among those that did is named.
        for (auto socket = knock.sockets.begin(); socket != knock.sockets.end();) {
            if (!ready.count(socket->first)) {
                ++socket;
                continue;
            }
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(socket->first, SOL_SOCKET, SO_ERROR, &error, &size);
            if (!knock.answer && (error == 0 || error == ECONNREFUSED))
                knock.answer = Answer{socket->second, error == 0};
            owners_.erase(socket->first);
            close(socket->first);
            --open_;
            socket = knock.sockets.erase(socket);
        }
    }

    std::vector<Ended> ended;
    const auto now = Clock::now();
    for (auto it = knocks_.begin(); it != knocks_.end();) {
        Knock &knock = it->second;
        if (now >= knock.othersAt || knock.sockets.empty())
            connectWaiting(it->first, knock, int(knock.waiting.size()));
        if (knock.answer || (knock.sockets.empty() && knock.waiting.isEmpty()) || now >= knock.deadline) {
            closeAll(knock);
            ended.push_back({it->first, knock.answer});
            it = knocks_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

#include "namelookups.h"

#include "workerthreads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// A lookup queued this long finds every worker busy: another one starts.
constexpr auto kLongWait = std::chrono::milliseconds(20);

struct Queued {
    NameLookups::Key key;
    IpAddress address;
    NameLookups::Clock::time_point since;
};

} // namespace

struct NameLookups::Shared {
    std::mutex mutex;
    std::condition_variable work;  // to the workers
    std::condition_variable ended; // to the sweep
    std::deque<Queued> todo;
    std::vector<std::pair<Key, HostEntry>> done;
    int idle = 0;
    bool closing = false;

    void serve()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++idle;
            work.wait(lock, [&] { return closing || !todo.empty(); });
            --idle;
            if (todo.empty())
                return;
            serveOne(lock);
            ended.notify_one();
        }
    }

    // The first waiting lookup, made by the caller with the lock let go meanwhile.
    void serveOne(std::unique_lock<std::mutex> &lock)
    {
        const Queued next = todo.front();
        todo.pop_front();
        lock.unlock();
        HostEntry name = lookUpAddress(next.address);
        lock.lock();
        done.emplace_back(next.key, std::move(name));
    }
};

NameLookups::NameLookups() : shared_(std::make_shared<Shared>()) {}

NameLookups::~NameLookups()
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->closing = true;
    shared_->work.notify_all();
}

void NameLookups::lookUp(const std::vector<std::pair<Key, IpAddress>> &addresses, int threadLimit)
{
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        const Clock::time_point now = Clock::now();
        for (const auto &[key, address] : addresses)
            shared_->todo.push_back({key, address, now});
        shared_->work.notify_all();
    }
    if (threads_ == 0 && threadLimit > 0)
        startThreads(1);
}

void NameLookups::keepUp(int threadLimit)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const Clock::time_point longAgo = Clock::now() - kLongWait;
    const auto waiting = std::count_if(shared_->todo.begin(), shared_->todo.end(),
                                       [&](const Queued &queued) { return queued.since <= longAgo; });
    const int wanted = std::min(int(waiting) - shared_->idle, threadLimit - threads_);
    lock.unlock();
    if (wanted > 0)
        startThreads(wanted);
}

void NameLookups::startThreads(int count)
{
    const auto shared = shared_;
    for (int i = 0; i < count; ++i) {
        if (!startWorkerThread([shared] { shared->serve(); })) {
            if (threads_ == 0) { // none to serve the queue: this thread does, one at a time
                std::unique_lock<std::mutex> lock(shared_->mutex);
                while (!shared_->todo.empty())
                    shared_->serveOne(lock);
            }
            return;
        }
        ++threads_;
    }
}

std::vector<std::pair<NameLookups::Key, HostEntry>> NameLookups::takeEnded(Clock::time_point until)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->ended.wait_until(lock, until, [&] { return !shared_->done.empty(); });
    std::vector<std::pair<Key, HostEntry>> ended;
    ended.swap(shared_->done);
    return ended;
}

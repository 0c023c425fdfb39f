#include "namelookups.h"

#include "workerthreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>

struct NameLookups::Shared {
    std::mutex mutex;
    std::condition_variable work;  // to the workers
    std::condition_variable ended; // to the sweep
    std::deque<std::pair<uint64_t, IpAddress>> todo;
    std::vector<std::pair<uint64_t, HostEntry>> done;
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
            const auto [key, address] = todo.front();
            todo.pop_front();
            lock.unlock();
            HostEntry name = lookUpAddress(address);
            lock.lock();
            done.emplace_back(key, std::move(name));
            ended.notify_one();
        }
    }
};

NameLookups::NameLookups() : shared_(std::make_shared<Shared>()) {}

NameLookups::~NameLookups()
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->closing = true;
    shared_->work.notify_all();
}

void NameLookups::lookUp(uint64_t key, const IpAddress &address, int threadLimit)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->todo.emplace_back(key, address);
    if (shared_->idle > 0 || threads_ >= threadLimit) {
        shared_->work.notify_one();
        return;
    }
    lock.unlock();
    const auto shared = shared_;
    if (startWorkerThread([shared] { shared->serve(); })) {
        ++threads_;
        return;
    }
    // Out of threads: looked up here, unless a worker took it meanwhile.
    lock.lock();
    for (auto it = shared_->todo.begin(); it != shared_->todo.end(); ++it)
        if (it->first == key) {
            shared_->todo.erase(it);
            lock.unlock();
            HostEntry name = lookUpAddress(address);
            lock.lock();
            shared_->done.emplace_back(key, std::move(name));
            return;
        }
}

std::vector<std::pair<uint64_t, HostEntry>> NameLookups::takeEnded(std::chrono::steady_clock::time_point until)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->ended.wait_until(lock, until, [&] { return !shared_->done.empty(); });
    std::vector<std::pair<uint64_t, HostEntry>> ended;
    ended.swap(shared_->done);
    return ended;
}

#include "workerthreads.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

namespace {
std::atomic<int> live{0};
}

bool startWorkerThread(std::function<void()> work)
{
    ++live;
    try {
        std::thread([work = std::move(work)] {
            work();
            --live;
        }).detach();
        return true;
    } catch (const std::system_error &error) {
        --live;
        errno = error.code().value();
        return false;
    }
}

int liveWorkerThreads()
{
    return live;
}

#include "workerthreads.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

int leaveWithoutWaiting(int result)
{
    if (liveWorkerThreads() > 0) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}

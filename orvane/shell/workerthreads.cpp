#include "workerthreads.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<int> live{0};
}

void startWorkerThread(std::function<void()> work)
{
    ++live;
    std::thread([work = std::move(work)] {
        work();
        --live;
    }).detach();
}

int liveWorkerThreads()
{
    return live;
}

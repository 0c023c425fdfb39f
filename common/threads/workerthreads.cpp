#include "workerthreads.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <pthread.h>

namespace {
std::atomic<int> live{0};
}

bool startWorkerThread(std::function<void()> work)
{
    // Stacks of a modest size: a sweep starts hundreds of workers, and the
    // C library keeps only a few default-sized (8 MB) stacks for reuse, so
    // every start would map and every end unmap one. The deepest worker
    // (resolver and ICMP receive buffers) needs far less than this.
    constexpr size_t kStackBytes = 512 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto *job = new std::function<void()>(std::move(work));
    ++live;
    pthread_t thread;
    const int error = pthread_create(
        &thread, &attributes,
        [](void *argument) -> void * {
            std::unique_ptr<std::function<void()>> own(static_cast<std::function<void()> *>(argument));
            (*own)();
            --live;
            return nullptr;
        },
        job);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete job;
        --live;
        errno = error;
        return false;
    }
    return true;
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

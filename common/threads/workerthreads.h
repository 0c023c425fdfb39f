#pragma once

#include <functional>

// Starts a detached worker thread; nothing waits for it. False (with errno
// set) when the system will not start another thread.
bool startWorkerThread(std::function<void()> work);

// How many worker threads are still alive, so the program can end without
// tearing down what a straggler still uses.
int liveWorkerThreads();

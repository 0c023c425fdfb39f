#pragma once

#include <functional>

// Starts a detached worker thread; nothing waits for it. False (with errno
// set) when the system will not start another thread.
bool startWorkerThread(std::function<void()> work);

// How many worker threads are still alive, so the program can end without
// tearing down what a straggler still uses.
int liveWorkerThreads();

// The end of a program whose settings are already saved: with workers still
// waiting on the network, the process leaves at once (they must not see it
// torn down around them); otherwise it returns result for main to return.
int leaveWithoutWaiting(int result);

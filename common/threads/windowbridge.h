#pragma once

#include <QObject>

#include <functional>
#include <mutex>

// Carries a worker's request to the window thread and waits until it is done.
// Once the window is going away, requests are refused instead of queued, and
// any worker already waiting is released, so closing never deadlocks.
class WindowBridge {
public:
    explicit WindowBridge(QObject *window);

    // Worker side: runs request on the window thread; false when the window is gone.
    bool call(const std::function<void()> &request);

    // Queues request for the window thread without waiting.
    void post(std::function<void()> request);
    // The same, but on the window thread itself request runs at once, so it
    // keeps its place among that thread's own requests.
    void send(std::function<void()> request);

    // Window side, on destruction: refuse further requests, drop pending ones.
    void detach();

private:
    std::mutex mutex_;
    QObject *window_;
};

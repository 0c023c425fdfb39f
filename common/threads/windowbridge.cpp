#include "windowbridge.h"

#include <QCoreApplication>
#include <QThread>

#include <future>

WindowBridge::WindowBridge(QObject *window) : window_(window) {}

bool WindowBridge::call(const std::function<void()> &request)
{
    // A dropped request destroys its promise, which wakes the waiting worker.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!window_)
            return false;
        if (QThread::currentThread() == window_->thread()) {
            // Already on the window thread, which alone could destroy the window.
            lock.unlock();
            request();
            return true;
        }
        QMetaObject::invokeMethod(
            window_,
            [request, done] {
                request();
                done->set_value();
            },
            Qt::QueuedConnection);
    }
    try {
        finished.get();
        return true;
    } catch (const std::future_error &) {
        return false;
    }
}

void WindowBridge::post(std::function<void()> request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (window_)
        QMetaObject::invokeMethod(window_, std::move(request), Qt::QueuedConnection);
}

void WindowBridge::send(std::function<void()> request)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!window_)
        return;
    if (QThread::currentThread() == window_->thread()) {
        lock.unlock();
        request();
        return;
    }
    QMetaObject::invokeMethod(window_, std::move(request), Qt::QueuedConnection);
}

void WindowBridge::detach()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (window_)
        QCoreApplication::removePostedEvents(window_, QEvent::MetaCall);
    window_ = nullptr;
}

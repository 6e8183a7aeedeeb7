#include "vst3/deferredrestartsender.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using Clock = std::chrono::steady_clock;

// What the sender's thread uses.
struct DeferredRestartSender::Shared
{
    Shared(std::chrono::milliseconds wait, NewsSource source) : grace(wait), takeNews(std::move(source)) {}

    std::mutex lock;
    std::condition_variable changed;
    const std::chrono::milliseconds grace;
    const NewsSource takeNews;
    IPtr<IComponentHandler> handler;
    std::optional<Clock::time_point> due;  // when the next send is due; none: nothing to send
    bool running = false;                  // a thread serves `due`
    bool stopping = false;
};

DeferredRestartSender::DeferredRestartSender(std::chrono::milliseconds grace, NewsSource takeNews)
    : shared(std::make_unique<Shared>(grace, std::move(takeNews)))
{
}

DeferredRestartSender::~DeferredRestartSender()
{
    stop();
}

void DeferredRestartSender::setHandler(IComponentHandler* handler)
{
    IPtr<IComponentHandler> previous = handler;
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        std::swap(previous, shared->handler);
    }
    // The previous handler is released here, outside the lock.
}

void DeferredRestartSender::schedule()
{
    std::lock_guard<std::mutex> guard(shared->lock);
    if (shared->stopping)
        return;
    shared->due = Clock::now() + shared->grace;
    if (shared->running)
        shared->changed.notify_all();
    else
        startThreadLocked();
}

void DeferredRestartSender::startThreadLocked()
{
    joinThread();
    try {
        thread = std::thread(&DeferredRestartSender::run, shared.get());
        shared->running = true;
    } catch (...) {
        shared->due.reset();  // no thread to be had: the news waits for the host's next call
    }
}

void DeferredRestartSender::stop()
{
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->stopping = true;
        shared->due.reset();
        shared->changed.notify_all();
    }
    // A send in progress finishes first: the host's restartComponent returns into this module.
    joinThread();
    IPtr<IComponentHandler> handler;
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        std::swap(handler, shared->handler);
    }
}

void DeferredRestartSender::joinThread()
{
    if (thread.joinable())
        thread.join();
}

void DeferredRestartSender::run(Shared* shared)
{
    std::unique_lock<std::mutex> guard(shared->lock);
    while (!shared->stopping && shared->due) {
        if (Clock::now() < *shared->due) {
            shared->changed.wait_until(guard, *shared->due);
            continue;
        }
        shared->due.reset();
        if (!shared->handler)
            continue;
        const int32 flags = shared->takeNews();
        if (flags == kTryLater) {
            shared->due = Clock::now() + shared->grace;
            continue;
        }
        if (flags == 0)
            continue;
        IPtr<IComponentHandler> handler = shared->handler;
        guard.unlock();
        handler->restartComponent(flags);
        handler = nullptr;
        guard.lock();
    }
    shared->running = false;
    shared->changed.notify_all();
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg

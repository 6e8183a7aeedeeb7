#pragma once
// Test helper: ends the test program, naming the step, when a step has not returned within its
// limit. A call that never returns (a plug-in spinning on itself, or waiting for a thread that
// never comes) would otherwise hold the test until ctest's own timeout and say nothing of
// where it stopped.
//
// Threading: step() and the destructor on the test's thread; the watch waits on a thread of
// its own, which the destructor ends.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class StallWatch
{
public:
    explicit StallWatch(std::chrono::seconds limitPerStep)
        : limit(limitPerStep), started(std::chrono::steady_clock::now()), watcher([this] { watch(); })
    {
    }
    ~StallWatch()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            finished = true;
        }
        changed.notify_all();
        watcher.join();
    }
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // The step that begins now; its limit runs from here.
    void step(std::string name)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            current = std::move(name);
            started = std::chrono::steady_clock::now();
            ++steps;
        }
        changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> guard(lock);
        while (!finished) {
            const unsigned seen = steps;
            if (changed.wait_until(guard, started + limit, [&] { return finished || steps != seen; }))
                continue;
            std::fprintf(stderr, "STALLED: \"%s\" has not returned after %lld s\n", current.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    const std::chrono::seconds limit;
    std::mutex lock;
    std::condition_variable changed;
    std::string current = "the first step";
    std::chrono::steady_clock::time_point started;
    unsigned steps = 0;
    bool finished = false;
    std::thread watcher;  // last: starts once everything above exists
};

} // namespace testsupport

#pragma once
// A second thread that turns a host run loop, as Carla's engine turns the loop it offers
// plug-ins from its idle thread every 25 ms while its main thread makes the view and controller
// calls (and turns the loop itself now and then). Each turn is RunLoop::turnWithoutWaiting.
//
// Threading: made and stopped on one thread; the loop it turns must outlive it.
#include <atomic>
#include <chrono>
#include <thread>

namespace vst3host {

class RunLoop;

class LoopTurningThread
{
public:
    explicit LoopTurningThread(RunLoop& loop, std::chrono::milliseconds period = std::chrono::milliseconds(25));
    ~LoopTurningThread();  // stops
    LoopTurningThread(const LoopTurningThread&) = delete;
    LoopTurningThread& operator=(const LoopTurningThread&) = delete;

    // Waits for the turn under way, if any, and turns no more.
    void stop();
    long turns() const { return turnCount.load(); }

private:
    void run(std::chrono::milliseconds period);

    RunLoop& loop;
    std::atomic<bool> stopping{false};
    std::atomic<long> turnCount{0};
    std::thread thread;
};

} // namespace vst3host

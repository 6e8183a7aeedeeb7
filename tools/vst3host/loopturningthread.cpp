/*
 * Turns the given RunLoop on a thread of its own once per period and counts the turns; stop() and
 * the destructor raise the flag and join.
 */
#include "tools/vst3host/loopturningthread.h"

#include "tools/vst3host/runloop.h"

namespace vst3host {

// The thread member is declared last, so the loop, the flag and the counter are all set before
// run() starts on the new thread.
LoopTurningThread::LoopTurningThread(RunLoop& turned, std::chrono::milliseconds period)
    : loop(turned), thread([this, period] { run(period); })
{
}

LoopTurningThread::~LoopTurningThread()
{
    stop();
}

void LoopTurningThread::stop()
{
    stopping.store(true);
    if (thread.joinable())
        thread.join();
}

void LoopTurningThread::run(std::chrono::milliseconds period)
{
    auto next = std::chrono::steady_clock::now();
    while (!stopping.load()) {
        loop.turnWithoutWaiting();
        turnCount.fetch_add(1);
        // Each deadline is the previous one plus the period, not now plus the period, so a slow
        // turn does not push later turns back.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

} // namespace vst3host

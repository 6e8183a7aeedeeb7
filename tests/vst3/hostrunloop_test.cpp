// The plug-in's handlers on the host's run loop (the editor's timers and X connection through
// HostRunLoop, the plug-in's own notification timer HostLoopTimer) when the host turns its loop
// from two threads. A callback that finds another thread on the plug-in's UI side does nothing
// and returns at once (the host calls again), and one the host makes after the handler was
// taken off does nothing and touches nothing freed, also when the host keeps plain pointers
// without references, as Carla's own host does.
#include "vst3/hostlooptimer.h"
#include "vst3/hostrunloop.h"
#include "editorhost/uithreadgate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst::Trevok;
using editorhost::UiThreadGate;
using namespace std::chrono_literals;

namespace {

// A host loop that keeps the plain pointers it is given, taking no reference, and never turns
// by itself: the test calls what it holds.
class PointerKeepingLoop : public Linux::IRunLoop
{
public:
    virtual ~PointerKeepingLoop() = default;
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor) SMTG_OVERRIDE
    {
        eventHandlers.push_back(handler);
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler*) SMTG_OVERRIDE { return kResultOk; }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval) SMTG_OVERRIDE
    {
        timers.push_back(handler);
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler*) SMTG_OVERRIDE { return kResultOk; }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, Linux::IRunLoop)
        QUERY_INTERFACE(iid, obj, Linux::IRunLoop::iid, Linux::IRunLoop)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }

    // Every call any registered handler would get in one turn.
    void turn()
    {
        for (Linux::IEventHandler* handler : eventHandlers)
            handler->onFDIsSet(0);
        for (Linux::ITimerHandler* handler : timers)
            handler->onTimer();
    }

    std::vector<Linux::IEventHandler*> eventHandlers;
    std::vector<Linux::ITimerHandler*> timers;
};

struct CountingHandler : VSTGUI::X11::IEventHandler, VSTGUI::X11::ITimerHandler
{
    void onEvent() override { ++events; }
    void onTimer() override { ++ticks; }
    std::atomic<int> events{0};
    std::atomic<int> ticks{0};
};

// Another thread inside the plug-in's UI side (a host call under way) until `leave`.
class ThreadInside
{
public:
    ThreadInside()
        : thread([this] {
            const UiThreadGate::HostCall gate;
            std::unique_lock<std::mutex> lock(mutex);
            inside = true;
            changed.notify_all();
            changed.wait(lock, [this] { return leaving; });
        })
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return inside; });
    }
    ~ThreadInside() { leave(); }
    void leave()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            leaving = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false;
    bool leaving = false;
    std::thread thread;
};

// The plug-in's three kinds of handler on one host loop.
struct Registrations
{
    explicit Registrations(PointerKeepingLoop& host)
    {
        const UiThreadGate::HostCall gate;
        adapter = new HostRunLoop(&host);
        adapter->registerEventHandler(3, &editor);
        adapter->registerTimer(50, &editor);
        notificationTimer = std::make_unique<HostLoopTimer>(&host, 20, [this] { ++notificationTicks; });
    }
    ~Registrations() { takeOff(); }
    void takeOff()
    {
        const UiThreadGate::HostCall gate;
        notificationTimer.reset();
        if (adapter) {
            adapter->unregisterEventHandler(&editor);
            adapter->unregisterTimer(&editor);
            adapter->forget();
        }
        adapter = nullptr;
    }
    int calls() const { return editor.events + editor.ticks + notificationTicks; }

    CountingHandler editor;
    std::atomic<int> notificationTicks{0};
    HostRunLoop* adapter = nullptr;
    std::unique_ptr<HostLoopTimer> notificationTimer;
};

} // namespace

TEST(HostRunLoop, ACallbackFromAnotherThreadWhileOneIsInsideDoesNothingAndReturnsAtOnce)
{
    PointerKeepingLoop host;
    Registrations registrations(host);
    ASSERT_EQ(host.eventHandlers.size(), 1u);
    ASSERT_EQ(host.timers.size(), 2u);

    {
        ThreadInside busy;
        // Were a callback to wait for the thread inside, this turn would never end.
        auto turn = std::async(std::launch::async, [&] { host.turn(); });
        ASSERT_EQ(turn.wait_for(5s), std::future_status::ready) << "a callback waited inside the host's turn";
        EXPECT_EQ(registrations.calls(), 0);
    }
    host.turn();  // the host comes round again
    EXPECT_EQ(registrations.editor.events, 1);
    EXPECT_EQ(registrations.editor.ticks, 1);
    EXPECT_EQ(registrations.notificationTicks, 1);
}

TEST(HostRunLoop, AHandlerCalledAfterItWasTakenOffDoesNothingThoughTheHostHoldsNoReference)
{
    PointerKeepingLoop host;
    auto registrations = std::make_unique<Registrations>(host);
    registrations->takeOff();
    registrations.reset();  // the GUI layer's handlers are gone too
    // The host still walks the pointers it kept; under AddressSanitizer a freed one would show.
    host.turn();
    host.turn();
    SUCCEED();
}

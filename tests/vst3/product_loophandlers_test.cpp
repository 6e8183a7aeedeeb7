// The handlers the built bundle gives a host's run loop, after they were taken off: a host may
// keep plain pointers to them and call one after it was unregistered (Carla's own host walks its
// list on one thread while another unregisters), so the plug-in keeps the most recently taken
// off alive, lets the oldest go first, and lets go of the rest when the module ends, so that
// nothing of it is left behind.
#include "tools/vst3host/hostcontext.h"
#include "tools/vst3host/module.h"

#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include "tests/support/deathtests.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// How many handlers taken off the plug-in keeps for late calls.
constexpr std::size_t kKeptHandlers = 64;

// A host loop that keeps the timers it is given as plain pointers and may call them after they
// were unregistered. It also holds a reference of its own on each, given back only at the end,
// so that the count each has left shows whether the plug-in still holds it.
class HandlerKeepingLoop : public Linux::IRunLoop
{
public:
    virtual ~HandlerKeepingLoop() = default;
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor) SMTG_OVERRIDE
    {
        return kResultFalse;  // an instance without an editor registers none
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler*) SMTG_OVERRIDE { return kResultFalse; }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval) SMTG_OVERRIDE
    {
        handler->addRef();
        timers.push_back(handler);
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) SMTG_OVERRIDE
    {
        takenOff.push_back(handler);
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, Linux::IRunLoop)
        QUERY_INTERFACE(iid, obj, Linux::IRunLoop::iid, Linux::IRunLoop)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }

    // The references on `handler` besides the loop's own: the plug-in's.
    static uint32 pluginReferences(Linux::ITimerHandler* handler)
    {
        handler->addRef();
        return handler->release() - 1;
    }

    std::vector<Linux::ITimerHandler*> timers;
    std::vector<Linux::ITimerHandler*> takenOff;  // in the order they were unregistered
};

[[noreturn]] void fail(const std::string& what, int code)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::_Exit(code);
}

// In a process of its own, so that the module really ends (no other test holds it). Instances
// come and go one after another, each registering its notification timer on the host's loop and
// taking it off in terminate; then the host calls each timer it kept, and ends the module.
[[noreturn]] void takeOffMoreThanAreKeptThenEndTheModule()
{
    constexpr std::size_t kInstances = kKeptHandlers + 6;
    std::string error;
    auto module = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
    const vst3host::ClassInfo* effect = module ? module->firstAudioEffectClass() : nullptr;
    if (!effect)
        fail(error, 2);
    HandlerKeepingLoop loop;
    vst3host::HostContext context;
    context.offerRunLoop(&loop);
    for (std::size_t instance = 0; instance < kInstances; ++instance) {
        void* object = nullptr;
        if (module->factory()->createInstance(effect->cid.data(), IComponent::iid, &object) != kResultOk || !object)
            fail("no instance", 3);
        auto* component = static_cast<IComponent*>(object);
        if (component->initialize(&context) != kResultOk)
            fail("initialize failed", 3);
        component->terminate();
        component->release();
    }
    if (loop.timers.size() != kInstances || loop.takenOff != loop.timers)
        fail("each instance registers one timer and takes it off as it terminates", 4);

    // Late calls, as from a turn that began before the handlers were taken off: they do nothing.
    for (Linux::ITimerHandler* timer : loop.takenOff)
        timer->onTimer();
    std::string held;
    for (std::size_t index = 0; index < kInstances; ++index)
        held += std::to_string(HandlerKeepingLoop::pluginReferences(loop.takenOff[index]));
    const std::string keptNewest = std::string(kInstances - kKeptHandlers, '0') + std::string(kKeptHandlers, '1');
    if (held != keptNewest)
        fail("references the plug-in holds on the handlers, in the order taken off: " + held + "; expected " +
                 keptNewest,
             5);

    auto moduleExit = reinterpret_cast<bool (*)()>(module->symbol("ModuleExit"));
    if (!moduleExit || !moduleExit())
        fail("ModuleExit failed", 6);
    for (Linux::ITimerHandler* timer : loop.takenOff) {
        if (HandlerKeepingLoop::pluginReferences(timer) != 0)
            fail("the module ended holding handlers taken off", 7);
    }
    for (Linux::ITimerHandler* timer : loop.takenOff)
        timer->release();  // the last reference: the module is still loaded
    std::_Exit(0);
}

} // namespace

TEST(ProductModule, HandlersTakenOffAreKeptForLateCallsNewestFirstAndReleasedWhenTheModuleEnds)
{
    if (!testsupport::programCanStartItselfAgain())
        GTEST_SKIP() << testsupport::noDeathTestsUnderEmulation;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(takeOffMoreThanAreKeptThenEndTheModule(), ::testing::ExitedWithCode(0), "");
}

#include "vst3/hostnotificationmode.h"

#include "vst3/hostname.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

IPtr<Linux::IRunLoop> runLoopOf(FUnknown* context)
{
    Linux::IRunLoop* loop = nullptr;
    if (!context || context->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) != kResultOk)
        return nullptr;
    return owned(loop);  // the query's reference
}

// Hosts built on Ardour's code, by the name each gives as IHostApplication (a prefix: "Ardour"
// covers every Ardour release, "Mixbus" Mixbus32C too). Without a run loop they are the releases
// whose program change and state load hold a lock that their restartComponent takes again
// (Ardour up to 7.3 waits on itself there; the releases that take restartComponent inside those
// calls also offer their run loop, so they never get here). Harrison's Mixbus and Mixbus32C
// and LiveTrax are Ardour under their own names.
constexpr std::string_view kArdourFamily[] = {"Ardour", "Mixbus", "LiveTrax"};

bool waitsOnItselfInsideLoadingCalls(FUnknown* context)
{
    const std::string name = hostName(context);
    return std::any_of(std::begin(kArdourFamily), std::end(kArdourFamily),
                       [&name](std::string_view member) { return name.starts_with(member); });
}

} // namespace

HostNotificationMode modeWithoutRunLoop(FUnknown* instanceContext, FUnknown* factoryContext)
{
    return waitsOnItselfInsideLoadingCalls(instanceContext) || waitsOnItselfInsideLoadingCalls(factoryContext)
               ? HostNotificationMode::afterLoadingCalls
               : HostNotificationMode::whenTheCallEnds;
}

HostNotificationChoice chooseHostNotification(FUnknown* instanceContext, FUnknown* factoryContext)
{
    HostNotificationChoice choice;
    choice.runLoop = runLoopOf(instanceContext);
    if (!choice.runLoop)
        choice.runLoop = runLoopOf(factoryContext);
    choice.mode = choice.runLoop ? HostNotificationMode::whenTheCallEnds
                                 : modeWithoutRunLoop(instanceContext, factoryContext);
    return choice;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg

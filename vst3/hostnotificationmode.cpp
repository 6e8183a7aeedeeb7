#include "vst3/hostnotificationmode.h"

#include "vst3/utf16text.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <string>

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

std::string hostName(FUnknown* context)
{
    IHostApplication* application = nullptr;
    if (!context ||
        context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&application)) != kResultOk ||
        !application)
        return {};
    String128 name{};
    const bool named = application->getName(name) == kResultOk;
    application->release();
    if (!named)
        return {};
    name[127] = 0;
    return utf8FromUtf16(name);
}

bool waitsOnItselfInsideLoadingCalls(FUnknown* context)
{
    // Ardour 7: its program change and state load hold a lock that its restartComponent takes.
    return hostName(context).rfind("Ardour", 0) == 0;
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
    choice.mode = choice.runLoop ? HostNotificationMode::fromHostRunLoop
                                 : modeWithoutRunLoop(instanceContext, factoryContext);
    return choice;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg

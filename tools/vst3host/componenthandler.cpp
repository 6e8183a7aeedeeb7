#include "tools/vst3host/componenthandler.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

void ComponentHandler::clear()
{
    editLog.clear();
    {
        std::lock_guard<std::mutex> guard(restartLock);
        restarts.clear();
    }
    listChanges.clear();
}

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
    editLog.push_back({Edit::Begin, id, 0.0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    editLog.push_back({Edit::Perform, id, valueNormalized});
    if (performEditListener)
        performEditListener(id, valueNormalized);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
    editLog.push_back({Edit::End, id, 0.0});
    return kResultOk;
}

std::vector<int32> ComponentHandler::restartRequests() const
{
    std::lock_guard<std::mutex> guard(restartLock);
    return restarts;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    std::lock_guard<std::mutex> guard(restartLock);
    restarts.push_back(flags);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::notifyUnitSelection(UnitID /*unitId*/)
{
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::notifyProgramListChange(ProgramListID listId, int32 programIndex)
{
    listChanges.push_back({listId, programIndex});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IUnitHandler::iid, IUnitHandler)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host

/*
 * Implements the SDK's per-block parameter change lists. ParameterChanges owns a pool of
 * ParamValueQueue objects and hands out the first `used` of them; each queue keeps its points
 * sorted by sample offset. clear() resets only the queues used in the block and keeps their
 * memory. reserve() grows the pool before processing, so a block that fits the reservation
 * allocates nothing. addRef and release go to HostOwnedCount.
 */
#include "tools/vst3host/parameterchanges.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

ParamValueQueue::ParamValueQueue(ParamID parameterId)
    : id(parameterId)
{
    // Each new queue starts with room for 16 points.
    pointList.reserve(16);
}

void ParamValueQueue::reset(ParamID newId)
{
    id = newId;
    pointList.clear();
}

ParamID PLUGIN_API ParamValueQueue::getParameterId()
{
    return id;
}

int32 PLUGIN_API ParamValueQueue::getPointCount()
{
    return static_cast<int32>(pointList.size());
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kResultFalse;
    sampleOffset = pointList[static_cast<std::size_t>(index)].sampleOffset;
    value = pointList[static_cast<std::size_t>(index)].value;
    return kResultOk;
}

// Scans for the first point whose offset is not below the new one. With offsets {0, 64, 128},
// adding 64 replaces the value at index 1, and adding 100 inserts at index 2, giving {0, 64, 100,
// 128}. `index` reports where the point now is. An insert past capacity allocates.
tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    std::size_t at = 0;
    while (at < pointList.size() && pointList[at].sampleOffset < sampleOffset)
        ++at;
    if (at < pointList.size() && pointList[at].sampleOffset == sampleOffset)
        pointList[at].value = value;
    else
        pointList.insert(pointList.begin() + static_cast<std::ptrdiff_t>(at), Point{sampleOffset, value});
    index = static_cast<int32>(at);
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParamValueQueue)
    QUERY_INTERFACE(iid, obj, IParamValueQueue::iid, IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}

// Only the queues used in this block are reset (id 0, points cleared, capacity kept); the rest are
// already reset.
void ParameterChanges::clear()
{
    for (int32 i = 0; i < used; ++i)
        queues[static_cast<std::size_t>(i)]->reset(0);
    used = 0;
}

// Grows the pool without changing `used`; queues already in the pool also get room for the points.
void ParameterChanges::reserve(std::size_t queueCount, std::size_t pointsPerQueue)
{
    while (queues.size() < queueCount)
        queues.push_back(std::make_unique<ParamValueQueue>(0));
    for (auto& queue : queues)
        queue->reserve(pointsPerQueue);
}

// Looks only at this block's queues. When a parameter has repeated entries, the first of them is
// returned.
ParamValueQueue* ParameterChanges::find(ParamID id)
{
    for (int32 i = 0; i < used; ++i) {
        if (queues[static_cast<std::size_t>(i)]->getParameterId() == id)
            return queues[static_cast<std::size_t>(i)].get();
    }
    return nullptr;
}

// Shares addParameterData's find-or-make path with the plug-in's own calls. The index addPoint
// reports is not used.
void ParameterChanges::add(ParamID id, int32 sampleOffset, ParamValue value)
{
    int32 index = 0;
    IParamValueQueue* queue = addParameterData(id, index);
    queue->addPoint(sampleOffset, value, index);
}

// Calls nextQueue directly and skips the lookup, so a second queue with the same id is made.
void ParameterChanges::addRepeatedEntry(ParamID id, int32 sampleOffset, ParamValue value)
{
    int32 index = 0;
    nextQueue(id)->addPoint(sampleOffset, value, index);
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return used;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= used)
        return nullptr;
    return queues[static_cast<std::size_t>(index)].get();
}

// A linear search over this block's queues. A new queue's index is `used` before nextQueue
// increments it: with two queues in use, the new one gets index 2 and `used` becomes 3.
IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < used; ++i) {
        if (queues[static_cast<std::size_t>(i)]->getParameterId() == id) {
            index = i;
            return queues[static_cast<std::size_t>(i)].get();
        }
    }
    index = used;
    return nextQueue(id);
}

// Reuses the pooled queue at slot `used` when there is one, which reset() empties of an earlier
// block's points. Only past the pool's end does it allocate a new queue.
ParamValueQueue* ParameterChanges::nextQueue(ParamID id)
{
    if (used == static_cast<int32>(queues.size()))
        queues.push_back(std::make_unique<ParamValueQueue>(id));
    else
        queues[static_cast<std::size_t>(used)]->reset(id);
    return queues[static_cast<std::size_t>(used++)].get();
}

tresult PLUGIN_API ParameterChanges::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}

// Points are kept sorted, so the last point is the latest offset. For points (0, 0.2) and (128,
// 0.7) the result is 0.7.
std::optional<ParamValue> lastPointValue(IParamValueQueue* queue)
{
    int32 offset = 0;
    ParamValue value = 0.0;
    if (!queue || queue->getPointCount() <= 0 ||
        queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
        return std::nullopt;
    return value;
}

} // namespace vst3host

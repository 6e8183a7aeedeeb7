#pragma once
// The host's parameter changes for one block (IParameterChanges) and the change points of
// one parameter (IParamValueQueue).
//
// Threading: filled by the host before process and read by the plug-in during it, on the
// host's processing thread. Queues are kept and reused across blocks; clear() empties them.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <memory>
#include <optional>
#include <vector>

namespace vst3host {

class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    struct Point
    {
        Steinberg::int32 sampleOffset;
        Steinberg::Vst::ParamValue value;
    };

    explicit ParamValueQueue(Steinberg::Vst::ParamID id);
    virtual ~ParamValueQueue() = default;

    void reset(Steinberg::Vst::ParamID newId);
    void reserve(std::size_t points) { pointList.reserve(points); }
    const std::vector<Point>& points() const { return pointList; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() SMTG_OVERRIDE;
    Steinberg::int32 PLUGIN_API getPointCount() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) SMTG_OVERRIDE;
    // Keeps points ordered by offset: a point at an offset already present replaces it.
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    Steinberg::Vst::ParamID id;
    std::vector<Point> pointList;
    HostOwnedCount refs;
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    ParameterChanges() = default;
    virtual ~ParameterChanges() = default;

    void clear();
    // Room for `queueCount` queues of `pointsPerQueue` points made before processing starts, as
    // hosts size their lists, so that filling them in a block allocates nothing.
    void reserve(std::size_t queueCount, std::size_t pointsPerQueue);
    // The queue of `id` in this block, or null.
    ParamValueQueue* find(Steinberg::Vst::ParamID id);
    // Adds one point, making the parameter's queue when it has none yet.
    void add(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
    // Adds one point in a queue of its own even when `id` has one already: a host that lists a
    // parameter twice in one block.
    void addRepeatedEntry(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() SMTG_OVERRIDE;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) SMTG_OVERRIDE;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    ParamValueQueue* nextQueue(Steinberg::Vst::ParamID id);

    std::vector<std::unique_ptr<ParamValueQueue>> queues;  // kept across blocks for reuse
    Steinberg::int32 used = 0;                             // queues in this block
    HostOwnedCount refs;
};

// The value of a queue's last point (the one a block's change ends on), or none for a missing
// or empty queue.
std::optional<Steinberg::Vst::ParamValue> lastPointValue(Steinberg::Vst::IParamValueQueue* queue);

} // namespace vst3host

#pragma once
// The host's side of a controller's notifications (IComponentHandler, IUnitHandler). The
// harness has no user interface and no automation lanes, so it records what the plug-in
// reports: edits, restart requests and program-list changes, for tests and diagnostics.
//
// Threading: plug-ins call it from the UI thread; the harness reads it on that thread.
// restartComponent may also come from a thread of the plug-in's own (a plug-in telling the
// host of news when the host gave it no UI-thread call), so restart requests are kept under
// a lock and read as a copy.

#include "tools/vst3host/hostobject.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <functional>
#include <mutex>
#include <vector>

namespace vst3host {

class ComponentHandler : public Steinberg::Vst::IComponentHandler, public Steinberg::Vst::IUnitHandler
{
public:
    struct Edit
    {
        enum Kind { Begin, Perform, End } kind;
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };
    struct ProgramListChange
    {
        Steinberg::Vst::ProgramListID listId;
        Steinberg::int32 programIndex;
    };

    virtual ~ComponentHandler() = default;

    const std::vector<Edit>& edits() const { return editLog; }
    std::vector<Steinberg::int32> restartRequests() const;
    const std::vector<ProgramListChange>& programListChanges() const { return listChanges; }
    void clear();
    // Called after each performEdit is recorded (a host habit the editor session plays);
    // an empty function for none.
    using EditListener = std::function<void(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue)>;
    void setPerformEditListener(EditListener listener) { performEditListener = std::move(listener); }

    //--- IComponentHandler ---
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) SMTG_OVERRIDE;

    //--- IUnitHandler ---
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID unitId) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                                          Steinberg::int32 programIndex) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

private:
    std::vector<Edit> editLog;
    mutable std::mutex restartLock;
    std::vector<Steinberg::int32> restarts;  // under restartLock
    std::vector<ProgramListChange> listChanges;
    EditListener performEditListener;
    HostOwnedCount refs;
};

} // namespace vst3host

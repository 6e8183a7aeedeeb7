#pragma once
// The host context handed to IPluginBase::initialize (and, as newer hosts do, to the
// factory's setHostContext): the SDK's IHostApplication (which also creates IMessage and
// IAttributeList objects for plug-ins), named after this harness unless a host habit names it
// otherwise, and answering IRunLoop when the host offers its run loop there.

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include "pluginterfaces/gui/iplugview.h"

#include <string>

namespace vst3host {

class HostContext : public Steinberg::Vst::HostApplication
{
public:
    static constexpr const char* kName = "morlix-host";

    void setName(std::string hostName) { name = std::move(hostName); }
    // Offered to whoever asks the context for IRunLoop; null offers none. Not owned.
    void offerRunLoop(Steinberg::Linux::IRunLoop* loop) { runLoop = loop; }

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;

private:
    std::string name = kName;
    Steinberg::Linux::IRunLoop* runLoop = nullptr;
};

} // namespace vst3host

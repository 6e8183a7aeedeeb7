#pragma once
// The host context handed to IPluginBase::initialize: the SDK's IHostApplication (which also
// creates IMessage and IAttributeList objects for plug-ins), named after this harness.

#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace vst3host {

class HostContext : public Steinberg::Vst::HostApplication
{
public:
    static constexpr const char* kName = "morlix-host";

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) SMTG_OVERRIDE;
};

} // namespace vst3host

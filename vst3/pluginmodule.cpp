// The product module's hooks: its start and end hooks and the factory with its one class.
// The exported entry points are in vst3/moduleexports.cpp.
#include "vst3/moduleentry.h"
#include "vst3/pluginfactory.h"
#include "vst3/productinfo.h"
#include "vst3/retiredloophandlers.h"
#include "vst3/vst3plugin.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstring>

bool InitModule()
{
    return true;
}

bool DeinitModule()
{
    // Kept for hosts that may still call a handler just taken off; none calls a module it left.
    Steinberg::Vst::Trevok::releaseRetiredLoopHandlers();
    return true;
}

namespace Steinberg {

namespace {

const PFactoryInfo& factoryInformation()
{
    static const PFactoryInfo info(Vst::Trevok::pluginVendorName(), Vst::Trevok::pluginVendorUrl(),
                                   Vst::Trevok::pluginVendorEmail(), PFactoryInfo::kUnicode);
    return info;
}

// The class's sub-categories. Hosts take a class for an effect only when "Fx" is among them
// (Audacity lists any other class in no effect menu); "Guitar" stays for hosts that sort by it.
constexpr const char* kClassSubCategories = "Fx|Guitar";

// Filled the first time only; later factories register the same record. The class names its
// vendor too: hosts may fill an empty one from the factory, but not every host does (Carla's
// own VST3 host lists the class without a maker).
const PClassInfo2& classInformation()
{
    static const PClassInfo2 info = [] {
        const FUID& id = Vst::Trevok::VST3Plugin::getClassFUID();
        char cid[16];
        std::memcpy(cid, id.toTUID(), sizeof(cid));
        return PClassInfo2(cid, PClassInfo::kManyInstances, kVstAudioEffectClass, PluginCore::pluginName(), 0,
                           kClassSubCategories, Vst::Trevok::pluginVendorName(), "0.0.3.0", kVstVersionString);
    }();
    return info;
}

} // namespace

IPluginFactory* buildPluginFactory()
{
    auto* factory = new CPluginFactory(factoryInformation());
    factory->registerClass(&classInformation(), Vst::Trevok::VST3Plugin::createInstance, nullptr);
    return factory;
}

} // namespace Steinberg

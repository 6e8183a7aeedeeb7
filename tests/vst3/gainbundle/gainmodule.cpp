// The test bundle's module hooks and factory. The factory's URL field carries the folder
// that holds the bundle, so tests can read the module-folder lookup through the bundle.

#include "gaineffect.h"

#include "platform/modulefolder.h"
#include "vst3/moduleentry.h"
#include "vst3/pluginfactory.h"

#include <string>

bool InitModule()
{
    return true;
}

bool DeinitModule()
{
    return true;
}

namespace Steinberg {

IPluginFactory* buildPluginFactory()
{
    const std::string folder = platform::folderHoldingBundle("MorlixGainTest.vst3");
    const PFactoryInfo factoryInfo("Morlix Test Vendor", folder.c_str(), "mailto:test@example.invalid",
                                   PFactoryInfo::kUnicode);
    auto* factory = new CPluginFactory(factoryInfo);

    const PClassInfo2 gainClass(gaintest::GainEffect::classId.toTUID(), PClassInfo::kManyInstances,
                                kVstAudioEffectClass, "Morlix Gain Test", 0, "Fx", "", "1.0.0.0", kVstVersionString);
    factory->registerClass(&gainClass, gaintest::GainEffect::createInstance);
    return factory;
}

} // namespace Steinberg

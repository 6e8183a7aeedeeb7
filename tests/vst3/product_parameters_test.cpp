// The product's host parameters, buses and processing set-up, seen through the bundle. The
// core's own parameter table (a PluginCore made here) is the reference for the host's list.
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#include "core/plugincore.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The bypass tag. The host list puts it second to last, and it is also the tag the latency and
// processing tests switch on through input changes.
constexpr ParamID kBypass = 0x20000;
// The program-change parameter's tag. It is the last entry of the host list, titled "MyPresets",
// and the tests expect its flags as a raw value.
constexpr ParamID kProgramChange = 0x70727374;

// Names of the audio buses in one direction, in the order the instance lists them. Event buses are
// left out because only kAudio is asked for.
std::vector<std::string> busNames(const vst3host::PluginInstance& plugin, BusDirection dir)
{
    std::vector<std::string> names;
    for (const vst3host::BusDescription& bus : plugin.buses(kAudio, dir))
        names.push_back(bus.name);
    return names;
}

} // namespace

// The host list is laid out in three runs: the core's parameters in the core's own order, then 130
// MIDI controller parameters, then bypass and program change.
TEST(ProductParameters, HostSeesTheCoreParametersThenControllersBypassAndPrograms)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    const PluginCore reference;
    const std::vector<vst3host::ParameterDescription> all = plugin->parameters();
    // 235 = the 103 core parameters (the controller run starts at position 103) + 130 controllers
    // + bypass + program change.
    ASSERT_EQ(all.size(), 235u);

    // Position k in the host list must be the core's k-th parameter, so reordering the core table
    // changes the host's ids and order.
    for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
        const PluginParameter& core = *reference.parameters[k];
        const vst3host::ParameterDescription& host = all[k];
        SCOPED_TRACE(core.name);
        EXPECT_EQ(host.id, static_cast<ParamID>(core.controlID));
        EXPECT_EQ(host.title, core.name);
        EXPECT_EQ(host.unitId, kRootUnitId);
        // String-list parameters become host lists with no units. Their step count is the entry
        // count minus one: 5 tone modes give 4 steps and normalized values 0, 0.25, 0.5, 0.75, 1.
        if (core.valueType == ControlValueType::kStringList) {
            EXPECT_EQ(host.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
            EXPECT_EQ(host.stepCount, static_cast<int32>(core.listEntries.size()) - 1);
            EXPECT_EQ(host.units, "");
            // The list starts on the core's default entry.
            EXPECT_EQ(plugin->valueText(host.id, host.defaultNormalized), core.listEntries[core.defaultValue]);
        } else {
            EXPECT_EQ(host.flags, ParameterInfo::kCanAutomate);
            EXPECT_EQ(host.units, core.units);
            EXPECT_EQ(host.stepCount, 0);
            // A continuous default is checked through the controller's own normalized-to-plain
            // conversion, within one part in 100000 of the range. For Volume's range of 0.02..2
            // that is about 2e-5.
            const double plainDefault = plugin->controller()->normalizedParamToPlain(host.id, host.defaultNormalized);
            EXPECT_NEAR(plainDefault, core.defaultValue, 1e-5 * (core.maxValue - core.minValue));
        }
    }

    // Controllers 0..127 are the MIDI CCs, 128 is aftertouch and 129 is pitch bend. Their tags are
    // 1000 + n, which matches the MIDI mapping test (CC 74 maps to 1074).
    for (int n = 0; n < 130; ++n) {
        const vst3host::ParameterDescription& controller = all[103 + static_cast<std::size_t>(n)];
        EXPECT_EQ(controller.id, 1000u + static_cast<ParamID>(n));
        const std::string title = n == 128 ? "midiAT" : n == 129 ? "midiPB" : "midiCC_" + std::to_string(n);
        EXPECT_EQ(controller.title, title);
        EXPECT_EQ(controller.flags, ParameterInfo::kCanAutomate);
        // Only controller 7 starts at full scale; every other one starts at zero.
        EXPECT_EQ(controller.defaultNormalized, n == 7 ? 1.0 : 0.0) << title;
    }

    // Bypass and program change close the list, after every core and controller parameter.
    EXPECT_EQ(all[233].id, kBypass);
    EXPECT_EQ(all[233].title, "Bypass");
    EXPECT_EQ(all[233].flags, 0x10001);
    EXPECT_EQ(all[234].id, kProgramChange);
    EXPECT_EQ(all[234].title, "MyPresets");
    EXPECT_EQ(all[234].flags, 0x8000);

    // The program names are the core's presets, in the core's own order, read through
    // presetNameAt.
    std::vector<std::string> presetNames;
    for (uint32_t i = 0; i < reference.presets.size(); ++i)
        presetNames.push_back(reference.presetNameAt(i));
    EXPECT_EQ(plugin->programNames(), presetNames);
    const std::vector<vst3host::ProgramListDescription> lists = plugin->programLists();
    ASSERT_EQ(lists.size(), 1u);
    // The single program list carries the same names. Its id is the one getProgramName answers for
    // in the program tests.
    EXPECT_EQ(lists[0].id, 0x20003);
    EXPECT_EQ(lists[0].name, "Factory Presets");
    EXPECT_EQ(lists[0].programs, presetNames);
}

// Texts are produced by the plug-in's own conversion, so they show its rounding and its taper, not
// the host's.
TEST(ProductParameters, ValueTextsFollowTheDisplayPrecisionAndTheTaper)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    // Volume: volt/octave 0.02..2 with two decimals; its default shows as the core default.
    EXPECT_EQ(plugin->valueText(0, plugin->parameter(0)->defaultNormalized), "0.26");
    // Normalized 1.0 is the top of Volume's 0.02..2 range and shows with two decimals.
    EXPECT_EQ(plugin->valueText(0, 1.0), "2.00");
    // Bypass has no list entries, so its text is a plain number with four decimals.
    EXPECT_EQ(plugin->valueText(kBypass, 1.0), "1.0000");
}

// Defaults before any arrangement call: a stereo main input, a side-chain aux input, one stereo
// output, and one event input with 16 channels.
TEST(ProductBuses, StartAsStereoMainSideChainAndSixteenChannelEvents)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    const auto inputs = plugin->buses(kAudio, kInput);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].name, "Stereo Input");
    EXPECT_EQ(inputs[0].busType, kMain);
    EXPECT_EQ(inputs[1].name, "AuxInput");
    EXPECT_EQ(inputs[1].busType, kAux);
    EXPECT_EQ(busNames(*plugin, kOutput), std::vector<std::string>{"Stereo Output"});
    const auto events = plugin->buses(kEvent, kInput);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Event Input");
    EXPECT_EQ(events[0].channelCount, 16);
}

// An arrangement is accepted only as a whole supported pair. Bus names follow the accepted format,
// and a refused call must leave the default buses in place.
TEST(ProductBuses, ArrangementsAreAcceptedWhenTheirFormatsFormASupportedPair)
{
    const SpeakerArrangement mono = SpeakerArr::kMono;
    const SpeakerArrangement stereo = SpeakerArr::kStereo;
    const SpeakerArrangement surround51 = 0x3F;
    struct Case
    {
        const char* what;
        std::vector<SpeakerArrangement> ins;
        std::vector<SpeakerArrangement> outs;
        tresult answer;
        std::vector<std::string> inputNames;
        std::vector<std::string> outputNames;
    };
    // The inputs expected after any refusal, the same as the defaults above.
    const std::vector<std::string> untouchedInputs = {"Stereo Input", "AuxInput"};
    const Case cases[] = {
        {"mono to mono", {mono}, {mono}, kResultOk, {"Mono Input"}, {"Mono Output"}},
        {"stereo with side-chain", {stereo, stereo}, {stereo}, kResultOk, {"Stereo Input", "AuxInput"},
         {"Stereo Output"}},
        {"mono to stereo", {mono}, {stereo}, kResultOk, {"Mono Input"}, {"Stereo Output"}},
        // Each format occurs in some pair, but not the two together: the core would render
        // silence, so the host must keep a working arrangement.
        {"stereo to mono", {stereo}, {mono}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        {"stereo with side-chain to mono", {stereo, stereo}, {mono}, kResultFalse, untouchedInputs,
         {"Stereo Output"}},
        {"5.1 in", {surround51}, {stereo}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        // The side-chain bus is stereo: any other side-chain is refused, not silently kept.
        {"5.1 side-chain", {stereo, surround51}, {stereo}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        {"mono side-chain", {mono, mono}, {mono}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        // Shapes the plug-in does not have: refused, and the buses stay as they were.
        {"two outputs", {stereo}, {stereo, stereo}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        {"no input", {}, {stereo}, kResultFalse, untouchedInputs, {"Stereo Output"}},
        {"three inputs", {stereo, stereo, stereo}, {stereo}, kResultFalse, untouchedInputs, {"Stereo Output"}},
    };
    // Each case uses a fresh instance, so a refusal is compared against the defaults and not
    // against an earlier case's arrangement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        // The arrangements are copied into local vectors because setBusArrangements takes
        // non-const pointers.
        std::vector<SpeakerArrangement> ins = c.ins;
        std::vector<SpeakerArrangement> outs = c.outs;
        EXPECT_EQ(plugin->processor()->setBusArrangements(ins.data(), static_cast<int32>(ins.size()), outs.data(),
                                                          static_cast<int32>(outs.size())),
                  c.answer);
        EXPECT_EQ(busNames(*plugin, kInput), c.inputNames);
        EXPECT_EQ(busNames(*plugin, kOutput), c.outputNames);
        // The event bus is never touched by an audio arrangement, whatever the answer.
        EXPECT_EQ(plugin->buses(kEvent, kInput).size(), 1u);
    }
}

// A default instance (stage off) reports zero latency. The latency tests show 128 samples once the
// impulse-response stage is on in "Norm".
TEST(ProductProcessing, AcceptsOnlySingleFloatSamplesAndReportsNoLatencyOrTail)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    IAudioProcessor* processor = plugin->processor();
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultFalse);
    // A set-up asking for 64-bit samples is refused even though rate and block size are usable.
    ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    EXPECT_EQ(processor->getTailSamples(), 0u);

    FUnknownPtr<IProcessContextRequirements> requirements(processor);
    ASSERT_TRUE(requirements);
    // Tempo is the only process-context field the plug-in asks the host for.
    EXPECT_EQ(requirements->getProcessContextRequirements(), IProcessContextRequirements::kNeedTempo);
}

// While active, both a supported pair and a wrong shape are refused. After deactivation the same
// mono pair is accepted.
TEST(ProductBuses, ArrangementsStayWhileTheComponentIsActive)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(plugin->component()->setActive(true), kResultOk);
    // A supported pair and a wrong shape: both refused, nothing changes.
    EXPECT_EQ(plugin->processor()->setBusArrangements(&mono, 1, &mono, 1), kResultFalse);
    // Zero outputs with a null array is a shape the plug-in lacks.
    EXPECT_EQ(plugin->processor()->setBusArrangements(&stereo, 1, nullptr, 0), kResultFalse);
    EXPECT_EQ(busNames(*plugin, kInput), (std::vector<std::string>{"Stereo Input", "AuxInput"}));
    EXPECT_EQ(busNames(*plugin, kOutput), std::vector<std::string>{"Stereo Output"});

    ASSERT_EQ(plugin->component()->setActive(false), kResultOk);
    EXPECT_EQ(plugin->processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    EXPECT_EQ(busNames(*plugin, kInput), std::vector<std::string>{"Mono Input"});
}

TEST(ProductProcessing, SetupsWithoutAUsableSampleRateOrSizeAreRefusedAndChangeNothing)
{
    // Two instances play the same signal; one is offered a set-up that must be refused between
    // blocks, and then reactivated. Refused means stored nowhere: neither the core (which a
    // reset for another rate or sample size would change at once) nor the stored set-up (which
    // the reactivation uses) may differ from the instance that was never asked.
    const struct
    {
        const char* what;
        double rate;
        int32 sampleSize;
    } cases[] = {
        {"0 Hz", 0.0, kSample32},
        {"negative", -48000.0, kSample32},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), kSample32},
        {"infinite", std::numeric_limits<double>::infinity(), kSample32},
        {"1e12 Hz", 1e12, kSample32},
        {"64-bit samples at 96 kHz", 96000.0, kSample64},
    };
    // Writes the same sine into both channels for the given number of 64-frame blocks and appends
    // left, then right, of each block to out. The phase restarts at every call, so both instances
    // always get identical input.
    auto play = [](vst3host::ProcessDriver& driver, int blocks, std::vector<float>& out) {
        for (int block = 0; block < blocks; ++block) {
            for (int c = 0; c < 2; ++c) {
                for (int i = 0; i < 64; ++i)
                    driver.inputChannel(0, c)[i] = 0.5f * static_cast<float>(std::sin(0.03 * (block * 64 + i)));
            }
            ASSERT_EQ(driver.process(64), kResultOk);
            for (int c = 0; c < 2; ++c)
                out.insert(out.end(), driver.outputChannel(0, c), driver.outputChannel(0, c) + 64);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto asked = producttest::newInstance();
        auto untouched = producttest::newInstance();
        ASSERT_TRUE(asked && untouched);
        // "Tyrant" switches the impulse-response stage on, so any reset or rate change of the core
        // would alter the rendered sound.
        for (auto* plugin : {asked.get(), untouched.get()})
            ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);  // the impulse-response stage on
        vst3host::ProcessDriver askedDriver(*asked);
        vst3host::ProcessDriver untouchedDriver(*untouched);
        ASSERT_EQ(askedDriver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        ASSERT_EQ(untouchedDriver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        std::vector<float> askedOut;
        std::vector<float> untouchedOut;
        play(askedDriver, 8, askedOut);
        play(untouchedDriver, 8, untouchedOut);

        // Only the rate or the sample size is unusable. The block size matches the running one.
        ProcessSetup setup{kOffline, c.sampleSize, 64, c.rate};
        EXPECT_EQ(asked->processor()->setupProcessing(setup), kResultFalse);
        // The tail stays zero after the refusal.
        EXPECT_EQ(asked->processor()->getTailSamples(), 0u);
        play(askedDriver, 8, askedOut);
        play(untouchedDriver, 8, untouchedOut);
        // Both instances are reactivated the same way. If the refused set-up had been stored, the
        // asked one would now be prepared for it and sound different.
        for (auto* plugin : {asked.get(), untouched.get()}) {
            ASSERT_EQ(plugin->component()->setActive(false), kResultOk);
            ASSERT_EQ(plugin->component()->setActive(true), kResultOk);
        }
        play(askedDriver, 8, askedOut);
        play(untouchedDriver, 8, untouchedOut);
        // The comparison is exact over all 24 blocks: before the refusal, between it and
        // reactivation, and after.
        EXPECT_EQ(askedOut, untouchedOut);
    }
}

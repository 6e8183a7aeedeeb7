// Low sample rates through the bundle: wherever the amplifier's corners (the cabinet's high cut
// up to 7 kHz, the 3750 Hz pre-stage low-passes, the shelves, the notch, the bias trackers)
// reach half the rate, the output must stay finite and bounded, with the frequency controls at
// their extremes and under random settings that change while audio runs, in blocks from one
// frame to 4096.
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The loudest settings (volume, drive asymmetry and tone gains at their tops, both shelves at
// +18 dB over one band) bring a full-scale input out about 45 dB above full scale; this bound
// is 60 dB above it. A section that runs away passes it within a few hundred samples.
constexpr float kBound = 1000.0f;

struct Setting
{
    ParamID id;
    double normalized;
};

// Every filter of both channels in circuit: the tube stages' grid conduction (bias trackers),
// the pre-stage low-passes, the cabinet with its notch, the impulse-response stage.
std::vector<Setting> everyFilterInCircuit()
{
    std::vector<Setting> settings = {{34, 0}, {94, 0}, {29, 1}, {99, 1}, {105, 1}};
    for (ParamID id : {10u, 20u, 40u, 60u, 70u, 80u, 18u, 28u, 68u, 78u})
        settings.push_back({id, 1});
    return settings;
}

// The frequency controls of both channels (grid low-pass cutoffs, cabinet low cut, high cut,
// notch and its Q, shelf frequencies) and the shelf gains, all at one end of their ranges.
std::vector<Setting> frequencyControlsAt(double normalized)
{
    std::vector<Setting> settings = everyFilterInCircuit();
    for (ParamID id : {15u, 25u, 45u, 30u, 31u, 32u, 33u, 35u, 36u, 37u, 38u, 65u, 75u, 85u, 90u, 91u, 92u, 93u,
                       95u, 96u, 97u, 98u})
        settings.push_back({id, normalized});
    return settings;
}

// A loud sine with noise on top: excites the tone filters and everything up to half the rate.
void fillInput(vst3host::ProcessDriver& driver, int frames, long firstFrame, std::mt19937& noise)
{
    std::uniform_real_distribution<float> burst(-0.3f, 0.3f);
    for (int c = 0; c < driver.inputChannelCount(0); ++c) {
        float* in = driver.inputChannel(0, c);
        for (int i = 0; i < frames; ++i)
            in[i] = 0.7f * static_cast<float>(std::sin(0.07 * static_cast<double>(firstFrame + i) + c)) + burst(noise);
    }
}

struct Rendered
{
    bool finite = true;
    float peak = 0.0f;
};

// Plays `frames` frames in blocks of `blockSize` at `rate`: `first` is set before activation,
// `second` arrives as changes at the start of the block that holds the middle frame.
Rendered render(double rate, int blockSize, int frames, const std::vector<Setting>& first,
                const std::vector<Setting>& second = {})
{
    Rendered result;
    auto plugin = producttest::newInstance();
    if (!plugin)
        return {false, 0.0f};
    for (const Setting& setting : first)
        EXPECT_EQ(plugin->setParameter(setting.id, setting.normalized), kResultOk) << setting.id;
    vst3host::ProcessDriver driver(*plugin);
    EXPECT_EQ(driver.start({rate, blockSize, kRealtime, 120.0}), kResultOk);
    std::mt19937 noise(11);
    bool secondSent = second.empty();
    for (long start = 0; start < frames; start += blockSize) {
        const int length = static_cast<int>(std::min<long>(blockSize, frames - start));
        if (!secondSent && start + length > frames / 2) {
            for (const Setting& setting : second)
                driver.inputChanges().add(setting.id, 0, setting.normalized);
            secondSent = true;
        }
        fillInput(driver, length, start, noise);
        EXPECT_EQ(driver.process(length), kResultOk);
        for (int c = 0; c < driver.outputChannelCount(0); ++c) {
            const float* out = driver.outputChannel(0, c);
            for (int i = 0; i < length; ++i) {
                result.finite = result.finite && std::isfinite(out[i]);
                result.peak = std::max(result.peak, std::fabs(out[i]));
            }
        }
    }
    return result;
}

// Random values for every parameter a host automates (all but program change and bypass).
std::vector<Setting> randomSettings(const vst3host::PluginInstance& plugin, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(0.0, 1.0);
    std::vector<Setting> settings;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if ((parameter.flags & (ParameterInfo::kIsProgramChange | ParameterInfo::kIsBypass)) == 0)
            settings.push_back({parameter.id, value(random)});
    }
    return settings;
}

std::string hertz(double rate)
{
    return std::to_string(static_cast<long>(rate)) + " Hz";
}

void expectFiniteAndBounded(const Rendered& rendered)
{
    EXPECT_TRUE(rendered.finite);
    EXPECT_LE(rendered.peak, kBound);
}

}  // namespace

// The cabinet's high cut alone at its top (7 kHz), everything else at its default: the
// reduced form of what a validator found at 8 to 13 kHz.
TEST(ProductSampleRates, HighCutAtItsTopStaysFiniteAtLowRates)
{
    for (double rate : {8000.0, 11025.0, 12000.0, 13000.0}) {
        SCOPED_TRACE(hertz(rate));
        expectFiniteAndBounded(render(rate, 256, 16384, {{31, 1.0}, {91, 1.0}}));
    }
}

// Every rate from 1 Hz up is accepted; where the fixed corners lie beyond half the rate the
// sound means little, but it must still be finite and bounded at both ends of every
// frequency control.
TEST(ProductSampleRates, FrequencyControlsAtTheirExtremesStayFiniteAndBounded)
{
    for (double rate : {1.0, 100.0, 1000.0, 4000.0, 8000.0, 11025.0, 12000.0, 16000.0, 22050.0}) {
        for (double end : {0.0, 1.0}) {
            SCOPED_TRACE(hertz(rate) + ", controls at " + (end == 0.0 ? "their lowest" : "their highest"));
            expectFiniteAndBounded(render(rate, 256, 16384, frequencyControlsAt(end)));
        }
    }
}

// What a plug-in validator does: random values for every parameter, a second random set while
// the audio runs, at the low rates (and two far below the audio band) in blocks of 1, 17 and
// 4096 frames.
TEST(ProductSampleRates, RandomSettingsStayFiniteAndBoundedAtLowRates)
{
    auto reference = producttest::newInstance();
    ASSERT_TRUE(reference);
    std::mt19937 random(19);
    for (double rate : {8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 4000.0, 100.0}) {
        for (int blockSize : {1, 17, 4096}) {
            for (int set = 0; set < 6; ++set) {
                const std::vector<Setting> first = randomSettings(*reference, random);
                const std::vector<Setting> second = randomSettings(*reference, random);
                SCOPED_TRACE(hertz(rate) + ", blocks of " + std::to_string(blockSize) + ", set " + std::to_string(set));
                expectFiniteAndBounded(render(rate, blockSize, 12288, first, second));
            }
        }
    }
}

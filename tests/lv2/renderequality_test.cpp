// The LV2 plug-in sounds exactly as the VST3 class: the same settings, the same input and the
// same blocks give the same samples, bit for bit, for every factory program (as presets), for
// changed values, for each impulse-response mode, fed in stereo and in mono, and while values
// change from block to block.
#include "lv2bundle.h"
#include "vst3reference.h"

#include "tools/lv2host/render.h"
#include "tools/vst3host/processdriver.h"
#include "tools/vst3host/render.h"

#include "core/controlids.h"

#include <random>

namespace {

using harness::AudioBuffer;

// How one input file reaches the plug-in in each format. It gives the file's channel count, the
// bus layout the VST3 render uses, and whether the LV2 render feeds a single channel.
struct Feed {
    const char* name;
    int fileChannels;
    vst3host::Layout vst3Layout;
    bool lv2MonoFeed;
};

constexpr Feed kStereo{"stereo", 2, vst3host::Layout::Stereo, false};
// One channel in the file: the VST3 class gets a mono-in/stereo-out layout and the LV2 render
// feeds the one channel as mono, so both should give the same stereo output.
constexpr Feed kMono{"mono-fed", 1, vst3host::Layout::MonoToStereo, true};

// Both formats render with this same list of block sizes, so their blocks line up. The odd sizes,
// 77 and 5, exercise blocks that are neither powers of two nor the largest size.
const std::vector<int> kBlocks{512, 77, 1024, 5};

// A failed render is recorded as a test failure, and whatever the buffer holds is returned, so the
// comparison that follows still reports.
AudioBuffer renderVst3(vst3host::PluginInstance& plugin, const AudioBuffer& input, const Feed& feed)
{
    vst3host::RenderOptions options;
    options.blockSizes = kBlocks;
    options.layout = feed.vst3Layout;
    AudioBuffer output;
    std::string error;
    EXPECT_TRUE(vst3host::render(plugin, input, options, output, error)) << error;
    return output;
}

AudioBuffer renderLv2(lv2host::Instance& plugin, const AudioBuffer& input, const Feed& feed)
{
    lv2host::RenderOptions options;
    options.blockSizes = kBlocks;
    options.monoFeed = feed.lv2MonoFeed;
    AudioBuffer output;
    std::string error;
    EXPECT_TRUE(lv2host::render(plugin, input, options, output, error)) << error;
    return output;
}

// The first frame at which two renders differ, or -1.
long firstDifference(const AudioBuffer& a, const AudioBuffer& b)
{
    // A different channel count counts as a difference at frame 0. Otherwise the result is the
    // first mismatch in the lowest-numbered channel that has one.
    if (a.channels.size() != b.channels.size())
        return 0;
    for (std::size_t c = 0; c < a.channels.size(); ++c) {
        const auto mismatch = std::mismatch(a.channels[c].begin(), a.channels[c].end(), b.channels[c].begin());
        if (mismatch.first != a.channels[c].end())
            return mismatch.first - a.channels[c].begin();
    }
    return -1;
}

// Guards against a pass where both renders are silent: the peak must exceed 0.01.
bool audible(const AudioBuffer& audio)
{
    float peak = 0;
    for (const auto& channel : audio.channels)
        for (const float sample : channel)
            peak = std::max(peak, std::fabs(sample));
    return peak > 0.01f;
}

// Renders the same settings through both formats; `configure` makes them on the VST3 instance,
// the LV2 ports take them over.
void expectSameSound(const Feed& feed, const std::function<void(vst3host::PluginInstance&)>& configure,
                     const std::string& what)
{
    const AudioBuffer input = lv2test::testSignal(feed.fileChannels);
    auto vst3 = producttest::newInstance();
    auto lv2 = lv2test::newInstance();
    ASSERT_TRUE(vst3 && lv2);
    // The settings must be made before they are copied, and both copies must come before either
    // render, so that the two instances start from identical values.
    configure(*vst3);
    lv2test::copyVst3Settings(*vst3, *lv2);
    const AudioBuffer expected = renderVst3(*vst3, input, feed);
    const AudioBuffer rendered = renderLv2(*lv2, input, feed);
    EXPECT_TRUE(audible(expected)) << what;
    EXPECT_EQ(firstDifference(rendered, expected), -1) << what << ", " << feed.name;
}

} // namespace

// Each of the 25 factory programs is applied to the LV2 instance as the preset of the same name
// and compared with the VST3 class after selectProgram. Every program gets fresh instances of
// both, so no state carries over from the program before.
TEST(Lv2RenderEquality, EveryFactoryPresetSoundsAsItsVst3Program)
{
    auto vst3 = producttest::newInstance();
    const std::vector<std::string> programs = vst3->programNames();
    ASSERT_EQ(programs.size(), 25u);
    for (const Feed& feed : {kStereo, kMono}) {
        const AudioBuffer input = lv2test::testSignal(feed.fileChannels);
        for (int program = 0; program < static_cast<int>(programs.size()); ++program) {
            auto reference = producttest::newInstance();
            ASSERT_EQ(reference->selectProgram(program), Steinberg::kResultOk);
            auto lv2 = lv2test::newInstance();
            std::string error;
            ASSERT_TRUE(lv2->applyPreset(programs[static_cast<std::size_t>(program)], error)) << error;
            EXPECT_EQ(firstDifference(renderLv2(*lv2, input, feed), renderVst3(*reference, input, feed)), -1)
                << programs[static_cast<std::size_t>(program)] << ", " << feed.name;
        }
    }
}

TEST(Lv2RenderEquality, ChangedValuesSoundAsInTheVst3Class)
{
    // The core is used only for its list of parameters and their control IDs.
    const PluginCore reference;
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        const auto configure = [&](vst3host::PluginInstance& plugin) {
            for (const PluginParameter* parameter : reference.parameters) {
                // Editor settings have no LV2 port, so they are skipped here. The LV2 side takes
                // the other values over through copyVst3Settings.
                if (lv2shell::PortMap::isEditorSetting(static_cast<uint32_t>(parameter->controlID)))
                    continue;
                // The controller writes the core at once; the values are read back from there.
                std::uniform_real_distribution<double> position(0.0, 1.0);
                // Each parameter gets its own random normalized position in [0, 1). The three
                // seeds give three different full sets of values.
                plugin.setParameter(static_cast<Steinberg::Vst::ParamID>(parameter->controlID), position(random),
                                    vst3host::ValueRoute::controllerOnly);
            }
        };
        for (const Feed& feed : {kStereo, kMono})
            expectSameSound(feed, configure, "random values, seed " + std::to_string(seed));
    }
}

// Every impulse-response mode 0 to 4 is rendered with TonalModsOFFON switched on and fixed ToneL
// and ToneR selections, in stereo and mono-fed.
TEST(Lv2RenderEquality, EachImpulseResponseModeSoundsAsInTheVst3Class)
{
    for (int mode = 0; mode <= 4; ++mode) {
        const auto configure = [mode](vst3host::PluginInstance& plugin) {
            plugin.setParameterPlain(m_uTonalModsOFFON, 1);
            plugin.setParameterPlain(m_uToneMode, mode);
            plugin.setParameterPlain(m_uToneL, 13);
            plugin.setParameterPlain(m_uToneR, 25);
        };
        for (const Feed& feed : {kStereo, kMono})
            expectSameSound(feed, configure, "impulse-response mode " + std::to_string(mode));
    }
}

// Values changed while running reach the core at the same block in both formats: a VST3 host
// sends them as the block's input changes, an LV2 host writes the ports before the run. The LV2
// ports take the values the VST3 processor applied (read back after its block).
TEST(Lv2RenderEquality, ValuesChangedBetweenBlocksSoundAsVst3Automation)
{
    const AudioBuffer input = lv2test::testSignal(2, 0.3);
    const struct {
        int block;
        uint32_t id;
        const char* symbol;
        double value;
    } changes[] = {
        {3, m_dGain, "Gain", 0.4},
        {3, m_uVintMod, "VintMod", 3},
        {6, m_dVolumeR, "VolumeR", 1.2},
        {9, m_uTonalModsOFFON, "TonalModsOFFON", 1},
        {10, m_dTreble, "Treble", 0.9},
        {13, m_uToneMode, "ToneMode", 4},
    };
    constexpr int frames = 256;
    // Worked example: 0.3 s at 48000 Hz is 14400 frames, which makes 56 blocks of 256. The last 64
    // frames are left out.
    const int blocks = static_cast<int>(input.frames()) / frames;
    const PluginCore reference;
    // Registration position of a parameter, which indexes the values vst3CoreValues returns.
    const auto positionOf = [&reference](uint32_t id) {
        return static_cast<std::size_t>(std::find(reference.parameters.begin(), reference.parameters.end(),
                                                  reference.findParameter(id)) -
                                        reference.parameters.begin());
    };

    auto vst3 = producttest::newInstance();
    auto lv2 = lv2test::newInstance();
    ASSERT_TRUE(vst3 && lv2);
    vst3host::ProcessDriver driver(*vst3);
    vst3host::ProcessSettings settings;
    settings.sampleRate = input.sampleRate;
    settings.maxBlockSize = frames;
    // The driver processes the VST3 instance block by block. Its maximum block size is 256, the
    // size used for every block.
    ASSERT_EQ(driver.start(settings), Steinberg::kResultOk);

    std::vector<float> lv2In[2], lv2Out[2];
    for (uint32_t c = 0; c < 2; ++c) {
        lv2In[c].resize(frames);
        lv2Out[c].resize(frames);
        lv2->connectPort(lv2shell::port::inputLeft + c, lv2In[c].data());
        lv2->connectPort(lv2shell::port::outputLeft + c, lv2Out[c].data());
    }
    // Both side-chain ports are left unconnected, as in the VST3 render where the side chain gets
    // nothing.
    lv2->connectPort(lv2shell::port::sideChainLeft, nullptr);
    lv2->connectPort(lv2shell::port::sideChainRight, nullptr);
    lv2->activate();
    for (int block = 0; block < blocks; ++block) {
        bool changed = false;
        for (const auto& change : changes) {
            if (change.block == block) {
                // processorOnly sends the value with this block's processing, so the VST3 class
                // applies it at the same block as the LV2 run below.
                vst3->setParameter(change.id, vst3->plainToNormalized(change.id, change.value),
                                   vst3host::ValueRoute::processorOnly);
                changed = true;
            }
        }
        for (std::size_t c = 0; c < 2; ++c) {
            const float* source = input.channels[c].data() + block * frames;
            std::copy_n(source, frames, driver.inputChannel(0, static_cast<int>(c)));
            std::copy_n(source, frames, lv2In[c].data());
        }
        ASSERT_EQ(driver.process(frames), Steinberg::kResultOk);
        // Values are read back only after the VST3 block has run. This way the LV2 port gets the
        // value the processor applied, not the value that was requested.
        if (changed) {
            const std::vector<double> applied = lv2test::vst3CoreValues(*vst3);
            for (const auto& change : changes) {
                if (change.block == block)
                    lv2->setControl(change.symbol, static_cast<float>(applied[positionOf(change.id)]));
            }
        }
        // The ports are written before this run, so the LV2 plug-in sees the change at the same
        // block as the VST3 processor.
        lv2->run(frames);
        for (std::size_t c = 0; c < 2; ++c) {
            // Every block must match bit for bit. ASSERT stops the test at the first block that
            // differs, and the message names it.
            ASSERT_TRUE(std::equal(lv2Out[c].begin(), lv2Out[c].end(), driver.outputChannel(0, static_cast<int>(c))))
                << "block " << block << ", channel " << c;
        }
    }
    driver.stop();
    lv2->deactivate();
}

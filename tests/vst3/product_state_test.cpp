// The product's state stream through the bundle: the 834-byte layout, round trips through
// setState and setComponentState, truncation, and damaged streams (empty, oversized,
// non-finite and far out-of-range values, random bytes), after which the plug-in must still
// process finite audio.
#include "productaudio.h"
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#include "core/plugincore.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using producttest::ByteStream;

namespace {

constexpr ParamID kGain = 4;
constexpr ParamID kBypass = 0x20000;
constexpr std::size_t kParameterCount = 103;
constexpr std::size_t kChunkBytes = 834;

// An independent writer of the layout: int64 header, float64 values, int16 bypass, little-endian.
std::vector<char> chunk(const std::vector<double>& values, int16_t bypass, bool withBypass = true)
{
    std::vector<char> bytes(8, 0);
    for (double value : values) {
        char raw[8];
        std::memcpy(raw, &value, 8);
        bytes.insert(bytes.end(), raw, raw + 8);
    }
    if (withBypass) {
        bytes.push_back(static_cast<char>(bypass & 0xFF));
        bytes.push_back(static_cast<char>((bypass >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<double> valuesOf(const std::vector<char>& state)
{
    std::vector<double> values;
    for (std::size_t offset = 8; offset + 8 <= state.size() - 2; offset += 8) {
        double value = 0.0;
        std::memcpy(&value, state.data() + offset, 8);
        values.push_back(value);
    }
    return values;
}

std::vector<double> coreDefaults()
{
    const PluginCore reference;
    std::vector<double> values;
    for (const PluginParameter* parameter : reference.parameters)
        values.push_back(static_cast<float>(parameter->defaultValue));
    return values;
}

// Position of a control in the registration order (the order of the chunk's values).
std::size_t chunkIndexOf(uint32_t controlID)
{
    const PluginCore reference;
    for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
        if (static_cast<uint32_t>(reference.parameters[k]->controlID) == controlID)
            return k;
    }
    ADD_FAILURE() << "no control " << controlID;
    return 0;
}

vst3host::StateLoadResult loadBoth(vst3host::PluginInstance& plugin, std::vector<char> bytes)
{
    ByteStream forComponent(bytes);
    ByteStream forController(bytes);
    vst3host::StateLoadResult result;
    result.component = plugin.component()->setState(&forComponent);
    result.controller = plugin.controller()->setComponentState(&forController);
    return result;
}

// Runs `blocks` blocks of a loud sine through the plug-in (at least one parameter sync) and
// answers whether every output sample is finite.
bool processesFiniteAudio(vst3host::PluginInstance& plugin, int blocks = 8)
{
    vst3host::ProcessDriver driver(plugin);
    if (driver.start({48000.0, 64, kOffline, 120.0}) != kResultOk)
        return false;
    return producttest::rendersFiniteAudio(driver, blocks);
}

} // namespace

TEST(ProductState, FreshStateHoldsTheHeaderTheDefaultsAndTheBypassFlag)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    tresult answer = kResultFalse;
    const std::vector<char> state = plugin->saveState(&answer);
    EXPECT_EQ(answer, kResultOk);
    ASSERT_EQ(state.size(), kChunkBytes);
    EXPECT_EQ(std::vector<char>(state.begin(), state.begin() + 8), std::vector<char>(8, 0));
    EXPECT_EQ(valuesOf(state), coreDefaults());
    EXPECT_EQ(state[832], 0);
    EXPECT_EQ(state[833], 0);

    // Bypassed through processing, the flag is written as 1.
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({44100.0, 32, kOffline, 120.0}), kResultOk);
    driver.inputChanges().add(kBypass, 0, 1.0);
    ASSERT_EQ(driver.process(32), kResultOk);
    const std::vector<char> bypassed = plugin->saveState();
    EXPECT_EQ(bypassed[832], 1);
    EXPECT_EQ(bypassed[833], 0);
}

TEST(ProductState, RoundTripRestoresEveryValueAndTheBypass)
{
    auto source = producttest::newInstance();
    ASSERT_TRUE(source);
    ASSERT_EQ(source->selectProgram("Tyrant"), kResultOk);
    std::vector<char> saved = source->saveState();
    saved[832] = 1;  // and bypassed

    auto target = producttest::newInstance();
    ASSERT_TRUE(target);
    const vst3host::StateLoadResult result = loadBoth(*target, saved);
    EXPECT_EQ(result.component, kResultOk);
    EXPECT_EQ(result.controller, kResultOk);
    EXPECT_EQ(target->saveState(), saved);
    EXPECT_EQ(target->normalizedValue(kBypass), 1.0);
    // The controller follows the loaded values.
    for (const vst3host::ParameterDescription& p : source->parameters()) {
        if (p.id < 1000) {
            EXPECT_NEAR(target->normalizedValue(p.id), source->normalizedValue(p.id), 1e-6) << p.title;
        }
    }
}

TEST(ProductState, ValuesOutsideTheRangeAreLimitedToItAndAnyNonZeroBypassCounts)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    std::vector<double> values = coreDefaults();
    const std::size_t volume = chunkIndexOf(0);      // 0.02 .. 2
    const std::size_t bass = chunkIndexOf(1);        // 0.1 .. 1
    const std::size_t stageOrder = chunkIndexOf(5);  // a list of four entries
    values[volume] = 5.0;
    values[bass] = -3.0;
    values[stageOrder] = 1e9;
    const vst3host::StateLoadResult result = loadBoth(*plugin, chunk(values, 2));
    EXPECT_TRUE(result.ok());
    const std::vector<char> state = plugin->saveState();
    EXPECT_EQ(valuesOf(state)[volume], 2.0);
    EXPECT_EQ(valuesOf(state)[bass], static_cast<float>(0.1));
    EXPECT_EQ(valuesOf(state)[stageOrder], 3.0);
    EXPECT_EQ(state[832], 1);
    EXPECT_EQ(plugin->normalizedValue(kBypass), 1.0);
}

TEST(ProductState, RefusedStreamsChangeNothing)
{
    // Any stream shorter than a whole chunk is refused, by both loaders, and leaves every value,
    // the bypass flag and the controller as they were; before, the values up to the end of the
    // stream were applied and the bypass flag was forced off.
    const std::vector<double> defaults = coreDefaults();
    // New values inside each parameter's range: the first ten defaults nudged by a tenth.
    std::vector<double> changed = defaults;
    for (std::size_t k = 0; k < 10; ++k)
        changed[k] = static_cast<float>(defaults[k] == 0.0 ? 1.0 : defaults[k] * 1.1);

    struct Case
    {
        const char* what;
        std::vector<char> bytes;
    };
    const std::vector<char> full = chunk(changed, 0);
    const Case cases[] = {
        {"empty", {}},
        {"half a header", std::vector<char>(4, 0)},
        {"header and ten values", std::vector<char>(full.begin(), full.begin() + 8 + 80)},
        {"ten and a half values", std::vector<char>(full.begin(), full.begin() + 8 + 84)},
        {"400 bytes", std::vector<char>(full.begin(), full.begin() + 400)},
        {"every value, no bypass", chunk(changed, 0, false)},
        {"every value, half a bypass (833 bytes)", std::vector<char>(full.begin(), full.end() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        // Bypassed beforehand, so that a lost bypass field is visible.
        ASSERT_TRUE(loadBoth(*plugin, chunk(defaults, 1)).ok());
        std::vector<ParamValue> controllerBefore;
        for (const vst3host::ParameterDescription& p : plugin->parameters())
            controllerBefore.push_back(plugin->normalizedValue(p.id));

        const vst3host::StateLoadResult result = loadBoth(*plugin, c.bytes);
        EXPECT_EQ(result.component, kResultFalse);
        EXPECT_EQ(result.controller, kResultFalse);
        const std::vector<char> state = plugin->saveState();
        EXPECT_EQ(valuesOf(state), defaults);
        EXPECT_EQ(state[832], 1);
        std::size_t index = 0;
        for (const vst3host::ParameterDescription& p : plugin->parameters())
            EXPECT_EQ(plugin->normalizedValue(p.id), controllerBefore[index++]) << p.title;
        EXPECT_TRUE(processesFiniteAudio(*plugin));
    }
}

TEST(ProductState, ARefusedStreamHoldsNothingBackFromTheNextBlock)
{
    // A stream that is refused loads nothing, so it is no state load after which the next block
    // brings what the host queued before it: the values, bypass and program the host sends the
    // processor next apply there, as they do without the refused stream.
    struct Change
    {
        const char* what;
        void (*send)(vst3host::PluginInstance&);
    };
    const Change changes[] = {
        {"a value", [](vst3host::PluginInstance& plugin) {
             EXPECT_EQ(plugin.setParameter(kGain, 0.9, vst3host::ValueRoute::processorOnly), kResultOk);
         }},
        {"the bypass", [](vst3host::PluginInstance& plugin) {
             EXPECT_EQ(plugin.setParameter(kBypass, 1.0, vst3host::ValueRoute::processorOnly), kResultOk);
         }},
        {"a program", [](vst3host::PluginInstance& plugin) {
             EXPECT_EQ(plugin.selectProgram("Tyrant", vst3host::ValueRoute::processorOnly), kResultOk);
         }},
    };
    const std::vector<char> full = chunk(coreDefaults(), 0);
    const std::pair<const char*, std::vector<char>> refusals[] = {
        {"an empty stream", {}},
        {"a stream ending in the values", std::vector<char>(full.begin(), full.begin() + 8 + 80)},
        {"a stream ending before the bypass flag", chunk(coreDefaults(), 0, false)},
    };
    // The block after a load that was taken, then the refused one, then the block that brings
    // the change.
    const auto play = [](vst3host::PluginInstance& plugin, const Change& change, const std::vector<char>* refused) {
        vst3host::ProcessDriver driver(plugin);
        EXPECT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        EXPECT_TRUE(loadBoth(plugin, chunk(coreDefaults(), 0)).ok());
        EXPECT_TRUE(producttest::rendersFiniteAudio(driver, 1));
        if (refused) {
            EXPECT_EQ(loadBoth(plugin, *refused).component, kResultFalse);
        }
        change.send(plugin);
        EXPECT_TRUE(producttest::rendersFiniteAudio(driver, 1));
    };
    for (const Change& change : changes) {
        auto reference = producttest::newInstance();
        ASSERT_TRUE(reference);
        play(*reference, change, nullptr);
        const std::vector<char> wanted = reference->saveState();
        ASSERT_FALSE(wanted == chunk(coreDefaults(), 0)) << change.what << " changes nothing";
        for (const auto& [refusal, bytes] : refusals) {
            SCOPED_TRACE(std::string(change.what) + " after " + refusal);
            auto plugin = producttest::newInstance();
            ASSERT_TRUE(plugin);
            play(*plugin, change, &bytes);
            EXPECT_TRUE(plugin->saveState() == wanted) << "what the block brought is not in the plug-in's state";
        }
    }
}

TEST(ProductState, OversizedStreamIsReadUpToItsLayoutAndTheRestIgnored)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    std::vector<double> values = coreDefaults();
    values[3] = 0.75;
    std::vector<char> bytes = chunk(values, 0);
    bytes.insert(bytes.end(), 4096, '\x7f');
    EXPECT_TRUE(loadBoth(*plugin, bytes).ok());
    EXPECT_EQ(plugin->saveState(), chunk(values, 0));
    EXPECT_TRUE(processesFiniteAudio(*plugin));
}

TEST(ProductState, NonFiniteValuesLeaveTheirParametersAsTheyWereInTheCoreAndTheController)
{
    // NaN or infinity in any slot would otherwise reach the amplifier's members at the next
    // parameter sync and turn the output non-finite (a NaN volume, gain or filter setting).
    // Both loaders follow the same rule: before, the controller jumped to an end of the range
    // for an infinity while the core kept its value.
    const double damaged[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double bad : damaged) {
        SCOPED_TRACE(bad);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);  // away from the defaults
        const std::vector<char> before = plugin->saveState();
        std::vector<ParamValue> controllerBefore;
        for (const vst3host::ParameterDescription& p : plugin->parameters())
            controllerBefore.push_back(plugin->normalizedValue(p.id));

        EXPECT_TRUE(loadBoth(*plugin, chunk(std::vector<double>(kParameterCount, bad), 0)).ok());
        EXPECT_EQ(plugin->saveState(), before);
        std::size_t index = 0;
        for (const vst3host::ParameterDescription& p : plugin->parameters())
            EXPECT_EQ(plugin->normalizedValue(p.id), controllerBefore[index++]) << p.title;
        EXPECT_TRUE(processesFiniteAudio(*plugin));
    }
}

TEST(ProductState, FarOutOfRangeValuesStillGiveFiniteAudio)
{
    // List indices far outside their entries, huge and negative settings.
    const double extremes[] = {1e9, -1e9, 3.0e38, -3.0e38, 1e-30, 65536.0, -1.0};
    for (double extreme : extremes) {
        SCOPED_TRACE(extreme);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        EXPECT_TRUE(loadBoth(*plugin, chunk(std::vector<double>(kParameterCount, extreme), 0)).ok());
        EXPECT_TRUE(processesFiniteAudio(*plugin));
    }
}

TEST(ProductState, RandomStreamsNeverBreakThePlugin)
{
    // A seeded, time-bounded fuzz loop (run under the sanitizers in CI): random bytes of random
    // length, and valid chunks with random bytes overwritten.
    std::mt19937 random(20240611u);
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    const std::vector<char> valid = plugin->saveState();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < deadline && rounds < 400) {
        std::vector<char> bytes;
        if (rounds % 2 == 0) {
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, 1200)(random));
            for (char& b : bytes)
                b = static_cast<char>(random());
        } else {
            bytes = valid;
            const int flips = std::uniform_int_distribution<int>(1, 40)(random);
            for (int f = 0; f < flips; ++f)
                bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)] =
                    static_cast<char>(random());
        }
        loadBoth(*plugin, bytes);
        ASSERT_EQ(plugin->saveState().size(), kChunkBytes) << "round " << rounds;
        ASSERT_TRUE(processesFiniteAudio(*plugin, 4)) << "round " << rounds;
        ++rounds;
    }
    EXPECT_GT(rounds, 10);
}

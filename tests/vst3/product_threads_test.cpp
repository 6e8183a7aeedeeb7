// The built bundle under a host's two threads at once: an audio thread processes blocks with
// automation while the UI thread sets parameters, loads states and programs, saves the state
// and opens, edits and closes the editor (in an X11 window; without a display the editor part
// is left out). VST3 hosts make exactly these calls concurrently. The test checks that the
// audio stays finite and the plug-in answers; in the ThreadSanitizer build it is the check
// that no call pair races. Also the plug-in's own thread: the one that tells a host which
// gives no later call of the news a program change left. And the two threads meeting where
// the audio thread keeps a block's program back because the UI thread writes one.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/processdriver.h"

#include "tests/support/keptproductmodule.h"
#include "tests/vst3/automatedaudiothread.h"
#include "tests/support/xdotool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kBass = 1;
constexpr ParamID kGain = 4;
constexpr ParamID kPage = 39;
constexpr ParamID kToneMode = 104;
constexpr ParamID kTonalMods = 105;
constexpr ParamID kProgramChange = 0x70727374;
constexpr int kBlock = producttest::kAutomatedBlock;

// Knobs of the editor's main page, by the window position of their centres. Gain and Bass are
// written into the amplifier's members at once by the editor (UI thread) while the audio
// thread reads them; Volume goes through its parameter.
struct Knob
{
    ParamID id;
    int x, y;
};
constexpr Knob kDraggedKnobs[] = {{kGain, 292, 318}, {kBass, 432, 318}, {kVolume, 712, 318}};

// One visit to the editor: open it, let its timer run, drag a knob as a user would, let host
// automation reach the editor, and close it.
void visitEditor(vst3host::PluginInstance& plugin, int round, bool canDrag, int& visits)
{
    std::string error;
    auto session = vst3host::EditorSession::open(plugin, error);
    ASSERT_TRUE(session) << error;
    session->runFor(std::chrono::milliseconds(60));
    if (canDrag) {
        const std::string window = std::to_string(session->window().id());
        const Knob& knob = kDraggedKnobs[round % 3];
        const int x = knob.x;
        const int y = knob.y;
        EXPECT_TRUE(testsupport::xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
        EXPECT_TRUE(testsupport::xdotool({"mousedown", "1"}));
        EXPECT_TRUE(testsupport::xdotool(
            {"mousemove", "--window", window, std::to_string(x + (round % 2 ? 40 : -40)), std::to_string(y)}));
        EXPECT_TRUE(testsupport::xdotool({"mouseup", "1"}));
    }
    session->runFor(std::chrono::milliseconds(40));
    plugin.setParameter(kPage, double(round % 12) / 11.0);
    plugin.setParameter(kGain, double(round % 7) / 6.0);
    session->runFor(std::chrono::milliseconds(60));
    session->close();
    ++visits;
}

} // namespace

TEST(ProductThreads, AudioThreadProcessesWhileTheUiThreadEditsLoadsAndOpensTheEditor)
{
    const std::vector<std::string> programs{"Tyrant", "Default Stereo", "Mystical Donkey", "Metalloid MONO"};
    const std::vector<std::vector<char>> states = producttest::programStates(programs);
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr;
    const bool canDrag = haveDisplay && testsupport::xdotool({"version"});

    std::string error;
    auto plugin = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
    ASSERT_TRUE(plugin) << error;
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);

    int editorVisits = 0;
    {
        producttest::AutomatedAudioThread audio(driver);
        const int rounds = 9;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            // Values from the host's generic editor or automation lanes.
            for (ParamID id : {kVolume, kBass, kGain, kToneMode, kTonalMods})
                EXPECT_EQ(plugin->setParameter(id, double((round + id) % 5) / 4.0), kResultTrue);
            // Project load and undo, a program from the host's menu, then a project save.
            EXPECT_TRUE(plugin->loadState(states[static_cast<std::size_t>(round) % states.size()]).ok());
            EXPECT_EQ(plugin->selectProgram(round * 3 % 25), kResultTrue);
            tresult saved = kResultFalse;
            EXPECT_EQ(plugin->saveState(&saved).size(), 834u);
            EXPECT_EQ(saved, kResultOk);
            // What a host's generic editor and transport ask meanwhile.
            EXPECT_FALSE(plugin->valueText(kGain, 0.25).empty());
            EXPECT_EQ(plugin->programNames().size(), 25u);
            EXPECT_EQ(plugin->processor()->getTailSamples(), 0u);
            if (haveDisplay)
                visitEditor(*plugin, round, canDrag, editorVisits);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Let the audio thread catch up with the last changes before it stops.
        const long blocksSoFar = audio.blocks();
        while (audio.blocks() < blocksSoFar + 8)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.stop();
        EXPECT_GT(audio.blocks(), 8);
        EXPECT_TRUE(audio.finite());
        EXPECT_TRUE(audio.answered());
    }
    driver.stop();
    if (haveDisplay) {
        EXPECT_EQ(editorVisits, 9);
    }
    if (canDrag) {
        for (const Knob& knob : kDraggedKnobs) {
            int edits = 0;
            for (const auto& edit : plugin->handler().edits())
                edits += edit.kind == vst3host::ComponentHandler::Edit::Perform && edit.id == knob.id ? 1 : 0;
            EXPECT_GT(edits, 0) << "a drag of knob " << knob.id << " reached the host";
        }
    }
}

TEST(ProductThreads, ArdourIsToldOfANewLatencyFromAnotherThreadWhileItsUiThreadReadsValues)
{
    // As Ardour 7 without an open editor: it loads a program through setParamNormalized and
    // then only processes and reads values, giving the controller no call that tells. Half a
    // second later the plug-in tells it of the new latency from a thread of its own; the host
    // reads the latency inside restartComponent, on that thread, while its UI thread goes on
    // reading values and its audio thread processing. Only kLatencyChanged comes that way, so
    // no controller code runs on that thread.
    auto habits = vst3host::HostHabits{};
    habits.name = "Ardour";
    habits.restart.readsValues = true;
    std::string error;
    auto plugin = vst3host::PluginInstance::create(producttest::keptProductModule(), error, nullptr, habits);
    ASSERT_TRUE(plugin) << error;
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
    plugin->handler().clear();
    std::atomic<bool> stopping{false};
    std::thread audio([&] {
        while (!stopping.load()) {
            driver.process(kBlock);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
    const auto loaded = std::chrono::steady_clock::now();
    const std::vector<vst3host::ParameterDescription> parameters = plugin->parameters();
    while (plugin->handler().restartRequests().empty() && std::chrono::steady_clock::now() - loaded < std::chrono::seconds(5)) {
        for (const vst3host::ParameterDescription& parameter : parameters)
            plugin->valueText(parameter.id, plugin->normalizedValue(parameter.id));
    }
    stopping.store(true);
    audio.join();
    const std::vector<vst3host::ComponentHandler::Restart> restarts = plugin->handler().restarts();
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kLatencyChanged);
    EXPECT_FALSE(restarts[0].onUiThread);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 128u);
}

TEST(ProductThreads, AProgramKeptBackWhileTheUiThreadWroteOneDoesNotApplyOverAStateLoadedBeforeTheNextBlock)
{
    // The audio thread takes a program from a block only while the UI thread is not writing
    // one; otherwise it keeps it for its next block. A state the host loads before that block
    // is newer than the program, which the host queued before the load, so it does not apply
    // there. The threads meet by chance: the UI thread applies programs through the controller
    // over and over while the audio thread processes the block that brings "Tyrant"; a block
    // that reports no values kept its program back. Each such meeting, in a fresh instance,
    // is one case.
    const std::vector<char> state = [] {
        std::string error;
        auto source = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        EXPECT_TRUE(source) << error;
        EXPECT_EQ(source->selectProgram("Metalloid"), kResultTrue);
        EXPECT_EQ(source->setParameter(kGain, 0.2), kResultTrue);
        return source->saveState();
    }();
    constexpr int kMeetings = 5;
    constexpr int kAttempts = 2000;
    int meetings = 0;
    for (int attempt = 0; attempt < kAttempts && meetings < kMeetings; ++attempt) {
        std::string error;
        auto plugin = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        ASSERT_TRUE(plugin) << error;
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kBlock, kRealtime, 120.0}), kResultOk);
        const ParamValue choices[] = {*plugin->programValue(3), *plugin->programValue(9)};
        const ParamValue tyrant = *plugin->programValue(17);

        std::atomic<bool> processed{false};
        int32 reported = -1;
        std::thread audio([&] {
            driver.inputChanges().add(kProgramChange, 0, tyrant);
            EXPECT_EQ(driver.process(kBlock), kResultOk);
            reported = driver.outputChanges().getParameterCount();
            processed.store(true);
        });
        for (int choice = 0; !processed.load(); ++choice)
            plugin->controller()->setParamNormalized(kProgramChange, choices[choice % 2]);
        audio.join();
        if (reported != 0)
            continue;  // taken in its own block

        ++meetings;
        SCOPED_TRACE("meeting " + std::to_string(meetings) + ", attempt " + std::to_string(attempt));
        ASSERT_TRUE(plugin->loadState(state).ok());
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        ASSERT_EQ(driver.process(kBlock), kResultOk);
        EXPECT_TRUE(plugin->saveState() == state) << "the state loaded is not the plug-in's";
    }
    EXPECT_EQ(meetings, kMeetings) << "the audio thread kept too few programs back to test";
}

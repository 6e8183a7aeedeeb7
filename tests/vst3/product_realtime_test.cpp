// Nothing on the audio thread allocates, through the built bundle, whatever a host puts into a
// block: every parameter with many points (the MIDI-controller parameters included, as plug-in
// validators send after fuzzing them), one parameter listed many times, program changes, notes,
// and such blocks after a long run of empty ones. The allocation trap of this test program
// serves every allocation in the process, the bundle's own included.
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "tests/support/allocation_trap.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cmath>
#include <functional>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypass = 0x20000;
constexpr ParamID kProgramChange = 0x70727374;
constexpr ParamID kFirstMidiController = 1000;
constexpr ParamID kLastMidiController = 1129;
constexpr int32 kFrames = 256;
constexpr int kPointsPerQueue = 48;

bool isMidiController(ParamID id)
{
    return id >= kFirstMidiController && id <= kLastMidiController;
}

// Many points across the block, each parameter on its own course; the last point (the one that
// counts) differs from block to block.
void addManyPoints(vst3host::ParameterChanges& changes, ParamID id, int block)
{
    for (int point = 0; point < kPointsPerQueue; ++point) {
        const int32 offset = point * (kFrames - 1) / (kPointsPerQueue - 1);
        const double value = 0.5 + 0.5 * std::sin(0.37 * point + 0.11 * id + 1.3 * block);
        changes.add(id, offset, value);
    }
}

void fillInput(vst3host::ProcessDriver& driver, int block)
{
    for (int c = 0; c < driver.inputChannelCount(0); ++c) {
        for (int i = 0; i < kFrames; ++i)
            driver.inputChannel(0, c)[i] = 0.4f * static_cast<float>(std::sin(0.05 * (block * kFrames + i) + c));
    }
}

struct Case
{
    const char* what;
    int emptyBlocksFirst;
    std::function<void(vst3host::ProcessDriver&, const std::vector<ParamID>&, int block)> fill;
};

} // namespace

TEST(ProductRealtime, TheTrapSeesTheBundlesOwnAllocations)
{
    // Without this the other tests here would pass for the wrong reason.
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    testsupport::AllocationTrap trap;
    IPlugView* view = plugin->controller()->createView(ViewType::kEditor);
    const std::size_t allocations = trap.allocations();
    ASSERT_NE(view, nullptr);
    view->release();
    EXPECT_GT(allocations, 0u);
}

TEST(ProductRealtime, NoBlockAllocatesWhateverTheHostSends)
{
    const Case cases[] = {
        {"every MIDI-controller parameter, many points each", 0,
         [](vst3host::ProcessDriver& driver, const std::vector<ParamID>& ids, int block) {
             for (const ParamID id : ids) {
                 if (isMidiController(id))
                     addManyPoints(driver.inputChanges(), id, block);
             }
         }},
        {"every parameter, many points each", 0,
         [](vst3host::ProcessDriver& driver, const std::vector<ParamID>& ids, int block) {
             for (const ParamID id : ids) {
                 if (id != kBypass)
                     addManyPoints(driver.inputChanges(), id, block);
             }
             // Bypassed every third block; the others render.
             driver.inputChanges().add(kBypass, 0, block % 3 == 2 ? 1.0 : 0.0);
             for (int32 offset = 0; offset < kFrames; offset += 16)
                 driver.inputEvents().addNoteOn(offset, 0, static_cast<int16>(40 + offset % 40), 0.7f);
         }},
        {"one MIDI controller and one amplifier parameter listed many times", 0,
         [](vst3host::ProcessDriver& driver, const std::vector<ParamID>&, int block) {
             for (int entry = 0; entry < 200; ++entry) {
                 const double value = (entry + block) % 128 / 127.0;
                 driver.inputChanges().addRepeatedEntry(1007, entry % kFrames, value);
                 driver.inputChanges().addRepeatedEntry(4, entry % kFrames, value);
             }
         }},
        {"every parameter ending on a value out of range, NaN or infinity", 0,
         [](vst3host::ProcessDriver& driver, const std::vector<ParamID>& ids, int block) {
             const double wild[] = {-1.0, 2.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300};
             for (std::size_t i = 0; i < ids.size(); ++i) {
                 driver.inputChanges().add(ids[i], 0, 0.5);
                 driver.inputChanges().add(ids[i], kFrames - 1, wild[(i + block) % std::size(wild)]);
             }
         }},
        {"every parameter, many points each, after 2000 empty blocks", 2000,
         [](vst3host::ProcessDriver& driver, const std::vector<ParamID>& ids, int block) {
             for (const ParamID id : ids) {
                 if (id != kBypass)
                     addManyPoints(driver.inputChanges(), id, block);
             }
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        std::vector<ParamID> ids;
        for (const vst3host::ParameterDescription& parameter : plugin->parameters())
            ids.push_back(parameter.id);
        ASSERT_NE(std::find(ids.begin(), ids.end(), kProgramChange), ids.end());

        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, kFrames, kRealtime, 120.0}), kResultOk);
        // The host's own lists are sized before processing, as hosts do.
        driver.inputChanges().reserve(2 * ids.size() + 400, kPointsPerQueue);
        driver.outputChanges().reserve(ids.size(), 4);
        for (int block = 0; block < c.emptyBlocksFirst; ++block) {
            fillInput(driver, block);
            ASSERT_EQ(driver.process(kFrames), kResultOk);
        }
        for (int block = 0; block < 12; ++block) {
            c.fill(driver, ids, block);
            fillInput(driver, block);
            testsupport::AllocationTrap trap;
            ASSERT_EQ(driver.process(kFrames), kResultOk);
            EXPECT_EQ(trap.allocations(), 0u) << "block " << block;
        }
    }
}

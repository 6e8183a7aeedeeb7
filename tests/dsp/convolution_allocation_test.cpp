// The convolution engines on the audio path: processing, tone changes and reloads allocate
// nothing once the engines are built.

#define MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
#include "tests/support/allocation_trap.h"

#include "dsp/firconvolver.h"
#include "dsp/partitionedconvolver.h"
#include "dsp/stereofft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

TEST(AllocationTrap, CountsAllocationsOnlyWhileArmed)
{
    // Allocated before the trap exists, so it must not be counted.
    auto before = std::make_unique<int>(1);
    testsupport::AllocationTrap trap;
    auto during = std::make_unique<int>(2);
    std::vector<StereoComplex> aligned(3);  // over-aligned form of operator new
    // The two counted allocations are `during` and the vector's storage. Over-aligned element
    // types go through a separate form of operator new, so this checks that the trap hooks that
    // form as well.
    EXPECT_EQ(trap.allocations(), 2u);
}

TEST(ConvolutionEngines, ProcessAndChangeTonesWithoutAllocating)
{
    // Every engine is built before the trap is armed, so all their buffers already exist when
    // counting starts.
    FirConvolver direct(4, 4, 44100, 8704, 128, 0);
    std::vector<std::unique_ptr<PartitionedConvolver>> engines;
    // Each tuple is length, partition and start. The set covers several lengths, a non-zero start,
    // and a larger partition with a long response.
    for (auto [length, partition, start] : {std::tuple{2048, 64, 0}, {2048, 64, 128}, {512, 64, 0},
                                            {512, 64, 128}, {8192, 256, 512}})
        engines.push_back(std::make_unique<PartitionedConvolver>(4, 4, 44100, 8704, length, partition, start));
    STARFFT forward(512);
    STBRFFT inverse(512);
    std::vector<StereoComplex> buffer(512);

    // From here until the end of the test, every allocation on this thread counts against the
    // engines.
    testsupport::AllocationTrap trap;
    double sink = 0.0;
    for (int t = 0; t < 1200; ++t) {
        const double x = (t % 7) * 0.1 - 0.3;
        // Both engines switch tones in the middle of processing and must reuse their existing
        // storage to do it.
        if (t == 300) {  // tone change on the audio thread
            direct.selectImpulseResponses(0, 26, 44100);
            for (auto& engine : engines)
                engine->selectImpulseResponses(0, 26, 44100);
        }
        // Reloading to a different rate and changing the gain must also fit within the storage
        // built at construction.
        if (t == 700) {  // rate change while stopped, and a gain change
            direct.reload(3, 3, 96000);
            direct.setGain(0.5);
            for (auto& engine : engines) {
                engine->reload(3, 3, 96000);
                engine->setGain(0.5);
            }
        }
        direct.processSample(x, -x);
        sink += direct.getOutputLeft() + direct.getOutputRight();
        for (auto& engine : engines) {
            engine->processSample(x, -x);
            sink += engine->getOutputLeft() + engine->getOutputRight();
        }
    }
    // The stereo FFT pair runs under the trap too, with the spectrum passed straight from forward
    // to inverse.
    forward.forward(buffer.data());
    inverse.inverse(forward.getSpectrum());
    inverse.normalizeResult();
    EXPECT_EQ(trap.allocations(), 0u);
    // Accumulating every output ensures that all outputs are read. It also checks that they stayed
    // finite through the tone, rate and gain changes.
    EXPECT_TRUE(std::isfinite(sink));
}

} // namespace

// The direct convolver's tap sum in each vector form against the one-by-one sum, for every count
// up to several rounds of its partial sums and every start of the frames on a 64-byte line.
#include "dsp/stereodotproduct.h"
#include "tests/support/vectorformtests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

class StereoDotProductForms : public testsupport::EachVectorForm {};

TEST_P(StereoDotProductForms, SumsExactlyTheCountedFramesOfEachChannel)
{
    const StereoDotProduct dotProduct = stereoDotProduct(form());
    constexpr int longest = 70;  // past two full rounds of eight partial sums of four frames
    std::mt19937 generator(9);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<StereoFrame> taps(longest + 8), frames(longest + 8);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        taps[i] = {uniform(generator), uniform(generator)};
        frames[i] = {uniform(generator), uniform(generator)};
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();

    for (int offset = 0; offset < 4; ++offset) {
        for (int count = 0; count <= longest; ++count) {
            // A frame past the count must not be read: it would make the sum NaN.
            std::vector<StereoFrame> guardedFrames = frames;
            guardedFrames[static_cast<std::size_t>(offset + count)] = {nan, nan};
            double left = 0.0, right = 0.0;
            for (int n = 0; n < count; ++n) {
                left += taps[n].left * frames[offset + n].left;
                right += taps[n].right * frames[offset + n].right;
            }
            const StereoFramePair sum = dotProduct(taps.data(), guardedFrames.data() + offset, count);
            const double tolerance = 1e-15 * (count + 1);
            ASSERT_NEAR(sum[0], left, tolerance) << "count " << count << ", offset " << offset;
            ASSERT_NEAR(sum[1], right, tolerance) << "count " << count << ", offset " << offset;
        }
    }
    EXPECT_EQ(dotProduct(taps.data(), frames.data(), -3)[0], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Forms, StereoDotProductForms, testsupport::formsUpTo(widestStereoDotProductForm),
                         testsupport::formTestName);

} // namespace

#include "dsp/envelopedetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// After t milliseconds of samples a one-pole smoother with the coefficient for t has covered
// one time constant: 36.8 % of the distance remains.
TEST(EnvelopeDetector, CoefficientsLeaveOneTimeConstantAfterTheirTime)
{
    for (double sampleRate : {44100.0, 96000.0}) {
        for (double ms : {1.0, 10.0, 250.0}) {
            EnvelopeDetector detector(sampleRate);
            detector.setAttackTime(ms, false);
            detector.setReleaseTime(2.0 * ms, false);
            const double samples = ms * sampleRate / 1000.0;
            EXPECT_NEAR(std::pow(detector.getAttackCoefficient(), samples), 0.368, 1e-12);
            EXPECT_NEAR(std::pow(detector.getReleaseCoefficient(), 2.0 * samples), 0.368, 1e-12);
        }
    }
    EnvelopeDetector instant;
    instant.setAttackTime(0.0, true);
    EXPECT_EQ(instant.getAttackCoefficient(), 0.0);
}

// Without force only a clearly different time is applied; a NaN on either side counts as equal.
TEST(EnvelopeDetector, TimesAreAppliedOnlyWhenTheyDifferOrAreForced)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EnvelopeDetector detector(48000.0);
    detector.setAttackTime(10.0, false);
    const double tenMs = detector.getAttackCoefficient();

    detector.setAttackTime(nan, false);
    EXPECT_EQ(detector.getAttackTime(), 10.0);
    EXPECT_EQ(detector.getAttackCoefficient(), tenMs);

    detector.setAttackTime(nan, true);
    EXPECT_TRUE(std::isnan(detector.getAttackTime()));
    EXPECT_TRUE(std::isnan(detector.getAttackCoefficient()));

    detector.setAttackTime(10.0, false);        // NaN stored: counts as equal, nothing changes
    EXPECT_TRUE(std::isnan(detector.getAttackCoefficient()));
    detector.setAttackTime(10.0, true);
    EXPECT_EQ(detector.getAttackCoefficient(), tenMs);

    detector.setReleaseTime(20.0, false);
    const double twentyMs = detector.getReleaseCoefficient();
    detector.setReleaseTime(20.0, false);
    EXPECT_EQ(detector.getReleaseCoefficient(), twentyMs);
    EXPECT_EQ(detector.getAttackCoefficient(), tenMs); // the two times are independent
}

} // namespace

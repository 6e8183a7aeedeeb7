#include "dsp/envelopedetector.h"

#include <cmath>

namespace {

constexpr double thousandLn0368 = -999.6723408132061; // 1000 ln(0.368): ms to seconds, one tau

// "Equal" here includes a NaN on either side: only a clearly different time is applied.
bool differs(double a, double b)
{
    return a < b || a > b;
}

void applyTime(double milliseconds, bool force, double sampleRate, double& storedMs,
               double& coefficient)
{
    if (!force && !differs(milliseconds, storedMs))
        return;
    storedMs = milliseconds;
    coefficient = std::exp(thousandLn0368 / (milliseconds * sampleRate));
}

} // namespace

void EnvelopeDetector::setAttackTime(double milliseconds, bool force)
{
    applyTime(milliseconds, force, sampleRate, attackMs, attackCoefficient);
}

void EnvelopeDetector::setReleaseTime(double milliseconds, bool force)
{
    applyTime(milliseconds, force, sampleRate, releaseMs, releaseCoefficient);
}

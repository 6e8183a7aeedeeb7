#pragma once

// The highest corner a digital filter design is given.
//
// The prewarped designs map a corner fc to tan(pi fc / fs) and the cookbook shelves to
// sin and cos of 2 pi fc / fs. At fc = fs / 2 the tangent meets its pole and the shelf's poles
// sit on the unit circle; above it the tangent turns negative and the sine changes sign, and
// the sections run away to infinity. A corner is therefore held at 0.475 of the rate, where
// the tangent is 12.7 and every design is still well damped: a low-pass there passes nearly
// the whole band, a high-pass nearly nothing, a shelf or notch acts at the top of the band.
// Holding (rather than switching a filter out of circuit) keeps the response and the filter's
// state continuous while a control or the rate moves the corner across the limit.
//
// A corner below the limit is returned unchanged, so every design below it is exactly what it
// was; at 44.1 kHz the limit is 20947.5 Hz, above every corner the amplifier has.

#include <algorithm>

namespace designcorner {

// Fraction of the sample rate at which corners are held (0.95 of half the rate).
inline constexpr double highestFractionOfRate = 0.475;

// The corner a design at `sampleRateHz` uses for the wanted `cornerHz`.
inline double heldBelowHalfTheRate(double cornerHz, double sampleRateHz)
{
    return std::min(cornerHz, highestFractionOfRate * sampleRateHz);
}

}  // namespace designcorner

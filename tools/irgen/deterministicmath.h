#pragma once

// Elementary functions built from + - * / and exact scaling only, so that the generated
// impulse responses are bit-for-bit the same on every machine that follows IEEE 754
// (library functions such as std::exp may differ in the last bit between C libraries).

namespace irgen {

// e^x, accurate to about one unit in the last place for |x| < 700.
double deterministicExp(double x);

// Linear amplitude of a level in decibels: 10^(decibels / 20).
double decibelsToGain(double decibels);

} // namespace irgen

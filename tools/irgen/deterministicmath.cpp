#include "deterministicmath.h"

#include <cmath>

namespace irgen {

double deterministicExp(double x)
{
    // x = k ln2 + r with |r| <= ln2 / 2; ln2 split in a high part with trailing zero bits (so
    // k * ln2High is exact) and a low part.
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double inverseLn2 = 1.44269504088896338700e+00;
    const double k = std::floor(x * inverseLn2 + 0.5);  // floor is exact
    const double r = (x - k * ln2High) - k * ln2Low;

    // Taylor series of e^r, summed from the smallest term; |r| < 0.35 needs 18 terms.
    double sum = 1.0;
    for (int n = 18; n >= 1; --n)
        sum = 1.0 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));  // exact scaling by 2^k
}

double decibelsToGain(double decibels)
{
    constexpr double ln10Over20 = 0.11512925464970228420;  // ln(10) / 20
    return deterministicExp(decibels * ln10Over20);
}

} // namespace irgen

#pragma once
// The amplifier's passive networks for the reference model, from their component values:
// analog prototypes H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0), and the cabinet's
// cookbook shelves (shelf slope 1). `c` scales every capacitance (2 for the bass voicing).
#include <cmath>

#include "referenceprimitives.h"

namespace reference {

struct Prototype {
    double n2, n1, n0, d2, d1, d0;
};

// A first-order prototype becomes a first-order section (no spurious pole at z = -1).
inline void setAnalog(Section& section, const Prototype& p, double rateHz)
{
    if (p.n2 == 0.0 && p.d2 == 0.0) {
        const double k = 2.0 * rateHz;
        section.setDigital(p.n1 * k + p.n0, p.n0 - p.n1 * k, 0.0, p.d1 * k + p.d0, p.d0 - p.d1 * k, 0.0);
        return;
    }
    section.setAnalog(p.n2, p.n1, p.n0, p.d2, p.d1, p.d0, rateHz);
}

namespace networks {

// First-order shelf: R1 = 100 k / f, R2 = 62.5 k / f, R3 = 1.5 k, C = 1 uF.
inline Prototype input(double f, double c)
{
    const double cap = 1e-6 * c, r1 = 100000.0 / f, r2 = 62500.0 / f, r3 = 1500.0;
    return {0.0, r3 * cap * r1, r1, 0.0, r3 * cap * (r1 + r2), r1 + r3 + r2};
}

// First-order high-pass through 4.7 nF into the 1 MOhm gain control and 1.8 kOhm.
inline Prototype gain(double g, double c)
{
    const double cap = 4.7e-9 * c;
    return {0.0, cap * (1000000.0 * g + 1800.0), 0.0, 0.0, 1001800.0 * cap, 1.0};
}

// Bass and mids: C1 = 100 nF, C2 = 47 nF, slope resistor Rs = 100 k * slope.
inline Prototype bassMid(double m, double b, double slope, double c)
{
    const double c1 = 1e-7 * c, c2 = 4.7e-8 * c, rs = 100000.0 * slope;
    return {2.5e9 * c1 * c2 * m * b,
            10000.0 * m * (c1 + c2) + 250000.0 * b * c1,
            0.0,
            250000.0 * c1 * c2 * b * (38000.0 + rs) + 2.5e9 * c1 * c2 * m * b,
            (rs + 38000.0) * (c1 + c2) + 10000.0 * m * (c1 + c2) + 250000.0 * b * c1,
            1.0};
}

// Treble: 250 pF, slope resistor Rs = 100 k * slope.
inline Prototype treble(double t, double slope, double c)
{
    const double cap = 2.5e-10 * c, rs = 100000.0 * slope;
    return {0.0, cap * t * rs * rs, 0.0, 0.0, cap * (250000.0 * (rs + 38000.0) + 38000.0 * rs), rs + 38000.0};
}

// Audio EQ Cookbook shelves: A = 10^(dB/40), w0 = 2 pi f / fs, 2 sqrt(A) alpha = sqrt(A) sin(w0) sqrt(2).
inline void lowShelf(Section& section, double f, double gainDb, double rateHz)
{
    const double a = std::pow(10.0, gainDb * 0.025);
    const double w0 = 6.283185307179586 * f / rateHz;
    const double cw = std::cos(w0), k = std::sqrt(a) * std::sin(w0) * 1.4142135623730951;
    section.setDigital(a * ((a + 1.0) - (a - 1.0) * cw + k), 2.0 * a * ((a - 1.0) - (a + 1.0) * cw),
                       a * ((a + 1.0) - (a - 1.0) * cw - k), (a + 1.0) + (a - 1.0) * cw + k,
                       -2.0 * ((a - 1.0) + (a + 1.0) * cw), (a + 1.0) + (a - 1.0) * cw - k);
}

inline void highShelf(Section& section, double f, double gainDb, double rateHz)
{
    const double a = std::pow(10.0, gainDb * 0.025);
    const double w0 = 6.283185307179586 * f / rateHz;
    const double cw = std::cos(w0), k = std::sqrt(a) * std::sin(w0) * 1.4142135623730951;
    section.setDigital(a * ((a + 1.0) + (a - 1.0) * cw + k), -2.0 * a * ((a - 1.0) + (a + 1.0) * cw),
                       a * ((a + 1.0) + (a - 1.0) * cw - k), (a + 1.0) - (a - 1.0) * cw + k,
                       2.0 * ((a - 1.0) - (a + 1.0) * cw), (a + 1.0) - (a - 1.0) * cw - k);
}

}  // namespace networks

}  // namespace reference

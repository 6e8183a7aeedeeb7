#pragma once
// The sample-by-sample building blocks of the reference amplifier, each written from its
// equations alone: no code is shared with the product's DSP library or its core, so that the
// reference can pin both. Processing order and constants follow the equations as written.
#include <cmath>
#include <cstdint>

namespace reference {

// Second-order section in direct form I; outputs of magnitude up to 1e-37 become exactly 0.
struct Section {
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;  // divided by a0
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    // Raw coefficients of b0 + b1 z^-1 + b2 z^-2 over a0 + a1 z^-1 + a2 z^-2.
    void setDigital(double rb0, double rb1, double rb2, double ra0, double ra1, double ra2)
    {
        const double inverse = 1.0 / ra0;
        b0 = rb0 * inverse;
        b1 = rb1 * inverse;
        b2 = rb2 * inverse;
        a1 = ra1 * inverse;
        a2 = ra2 * inverse;
    }

    // H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0) through s = 2 fs (1 - z^-1)/(1 + z^-1),
    // without prewarping.
    void setAnalog(double n2, double n1, double n0, double d2, double d1, double d0, double rateHz)
    {
        const double k = 2.0 * rateHz;
        const double k2 = k * k;
        setDigital(n2 * k2 + n1 * k + n0, 2.0 * n0 - 2.0 * n2 * k2, n2 * k2 - n1 * k + n0,
                   d2 * k2 + d1 * k + d0, 2.0 * d0 - 2.0 * d2 * k2, d2 * k2 - d1 * k + d0);
    }

    double step(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        if (y >= -1e-37 && y <= 1e-37)
            y = 0.0;
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
        return y;
    }
};

// Trapezoidal state-variable filter with a prewarped cutoff; damping R = 0.5 / q.
struct StateVariable {
    double g = 0.0, h = 0.0, twoR = 1.0, twoRPlusG = 1.0;
    double s1 = 0.0, s2 = 0.0;
    double lowPass = 0.0, bandPass = 0.0, bandReject = 0.0, highPass = 0.0;

    void design(double cutoffHz, double rateHz, double q = 1.0)
    {
        const double wc = cutoffHz * 6.2831853072;  // 2 pi to eleven digits, as the filter defines it
        const double t = 1.0 / rateHz;
        const double wa = (2.0 / t) * std::tan(wc * t * 0.5);
        const double damping = 0.5 / q;
        g = wa * t * 0.5;
        twoR = 2.0 * damping;
        twoRPlusG = twoR + g;
        h = 1.0 / (twoR * g + 1.0 + g * g);
    }

    void step(double x)
    {
        highPass = (x - s1 * twoRPlusG - s2) * h;
        bandPass = g * highPass + s1;
        s1 = bandPass + g * highPass;
        bandReject = x - twoR * bandPass;
        lowPass = g * bandPass + s2;
        s2 = lowPass + g * bandPass;
    }
};

// Grid conduction: gain, a soft exponential knee above the threshold, make-up, and the bias
// shift that a low-pass tracker follows and adds back. The one-sided form compresses positive
// peaks only and adds back the magnitude of the tracker's negative part; the two-sided form
// compresses both polarities and adds the tracker's output with its sign.
struct GridStage {
    bool twoSided = false;
    bool on = false;
    double tubeGain = 1.0, threshold = 0.0, ratio = 1.0, offsetBoost = 0.0, makeupGain = 1.0;
    static constexpr double kneeExponent = -3.2;
    StateVariable bias;

    double step(double x)
    {
        if (!on)
            return x;
        double v = x * tubeGain;
        const double level = twoSided ? std::fabs(v) : v;
        if (level > threshold)
            v = v * (std::exp((level - threshold) * kneeExponent) * (1.0 - ratio) + ratio);
        v = v * (makeupGain * (1.0 / tubeGain));
        bias.step(v);
        if (twoSided)
            return bias.lowPass * offsetBoost + v;
        return std::fabs(std::fmin(bias.lowPass, 0.0) * offsetBoost) + v;
    }
};

// Linear interpolation over points spread evenly from -1 to +1; the end segments continue
// as straight lines outside that range.
inline double shape(const double* points, int32_t count, double scale, double x)
{
    const double u = (x + 1.0) * scale;
    const int32_t last = count - 2;
    const int32_t i = u >= last ? last : u >= 1.0 ? static_cast<int32_t>(u) : 0;
    return points[i] + (points[i + 1] - points[i]) * (u - i);
}

}  // namespace reference

#include "dsp/filteralgorithm.h"

#include <algorithm>
#include <cmath>

#include "dsp/designcorner.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double sqrtTwo = 1.4142135623730951;
constexpr double maxTangentArgument = 0.95 * pi / 2.0; // keeps tan() away from its pole

// Quantities shared by the designs.
struct DesignTerms
{
    double theta;     // 2 pi fc / fs: normalised angular frequency, rad per sample
    double d;         // 0.5 / Q: damping
    double k;         // tan(pi fc / fs): prewarped frequency of the bilinear designs
    double kBand;     // tan(pi (fc / Q) / fs) for the bandwidth fc / Q, held below the pole
    double mu;        // 10^(dB / 20): linear boost or cut

    explicit DesignTerms(const FilterDesignSettings& s)
        : theta(twoPi * s.frequencyHz / s.sampleRate), d(0.5 / s.q),
          k(std::tan(pi * s.frequencyHz / s.sampleRate)),
          kBand(std::tan(std::min(pi * (s.frequencyHz / s.q) / s.sampleRate, maxTangentArgument))),
          mu(std::pow(10.0, s.boostCutDb / 20.0))
    {
    }
};

using C = BiquadCoefficients;

void onePoleLowPass(const DesignTerms& t, C& c)
{
    const double u = 2.0 - std::cos(t.theta);
    c.b1 = std::sqrt(u * u - 1.0) - u;
    c.a0 = 1.0 + c.b1;
}

void firstOrder(const DesignTerms& t, bool highPass, C& c)
{
    const double gamma = std::cos(t.theta) / (1.0 + std::sin(t.theta));
    if (highPass) {
        c.a0 = (1.0 + gamma) / 2.0;
        c.a1 = -(1.0 + gamma) / 2.0;
    } else {
        c.a0 = c.a1 = (1.0 - gamma) / 2.0;
    }
    c.b1 = -gamma;
}

// Resonant second order: |H| = Q at fc.
void secondOrder(const DesignTerms& t, bool highPass, C& c)
{
    const double dSin = t.d * std::sin(t.theta);
    const double beta = 0.5 * (1.0 - dSin) / (1.0 + dSin);
    const double gamma = (0.5 + beta) * std::cos(t.theta);
    if (highPass) {
        c.a0 = c.a2 = (0.5 + beta + gamma) / 2.0;
        c.a1 = -(0.5 + beta + gamma);
    } else {
        c.a0 = c.a2 = (0.5 + beta - gamma) / 2.0;
        c.a1 = 0.5 + beta - gamma;
    }
    c.b1 = -2.0 * gamma;
    c.b2 = 2.0 * beta;
}

void bandPassOrStop(const DesignTerms& t, double q, bool stop, C& c)
{
    const double k2 = t.k * t.k;
    const double delta = k2 * q + t.k + q;
    if (stop) {
        c.a0 = c.a2 = q * (k2 + 1.0) / delta;
        c.a1 = c.b1 = 2.0 * q * (k2 - 1.0) / delta;
    } else {
        c.a0 = t.k / delta;
        c.a1 = 0.0;
        c.a2 = -t.k / delta;
        c.b1 = 2.0 * q * (k2 - 1.0) / delta;
    }
    c.b2 = (k2 * q - t.k + q) / delta;
}

void butterworth(const DesignTerms& t, bool highPass, C& c)
{
    const double w = highPass ? t.k : 1.0 / t.k;
    c.a0 = 1.0 / (1.0 + sqrtTwo * w + w * w);
    c.a1 = (highPass ? -2.0 : 2.0) * c.a0;
    c.a2 = c.a0;
    c.b1 = highPass ? 2.0 * c.a0 * (w * w - 1.0) : 2.0 * c.a0 * (1.0 - w * w);
    c.b2 = c.a0 * (1.0 - sqrtTwo * w + w * w);
}

void butterworthBand(const DesignTerms& t, bool stop, C& c)
{
    const double twoCos = 2.0 * std::cos(t.theta);
    if (stop) {
        const double w = t.kBand;
        c.a0 = 1.0 / (1.0 + w);
        c.a1 = -c.a0 * twoCos;
        c.a2 = c.a0;
        c.b1 = -c.a0 * twoCos;
        c.b2 = c.a0 * (1.0 - w);
    } else {
        const double w = 1.0 / t.kBand;
        c.a0 = 1.0 / (1.0 + w);
        c.a1 = 0.0;
        c.a2 = -c.a0;
        c.b1 = -c.a0 * w * twoCos;
        c.b2 = c.a0 * (w - 1.0);
    }
}

// Two-pole low-pass with a resonant peak of `peakDb`; variant A lowers the whole response by
// half the peak (in dB), variant B keeps unity gain at DC.
void resonantLowPass(const DesignTerms& t, double q, bool halfPeakGain, C& c)
{
    const double peakDb = q > 0.707 ? 20.0 * std::log10(q * q / std::sqrt(q * q - 0.25)) : 0.0;
    const double sinTheta = std::sin(t.theta);
    const double cosTheta = std::cos(t.theta);
    const double alpha = (std::sqrt(std::pow(10.0, peakDb / 10.0) - 1.0) * sinTheta + cosTheta)
                       / (std::pow(10.0, peakDb / 20.0) * sinTheta + 1.0);
    c.b1 = -2.0 * alpha * cosTheta;
    c.b2 = alpha * alpha;
    const double gain = halfPeakGain ? std::pow(10.0, -peakDb / 40.0) : 1.0;
    c.a0 = (1.0 + c.b1 + c.b2) * gain;
    c.a1 = c.a2 = 0.0;
}

// First-order shelves: out = x + (mu - 1) * (low-pass or high-pass of x).
void shelf(const DesignTerms& t, bool high, C& c)
{
    const double tanHalf = std::tan(t.theta / 2.0);
    const double beta = high ? ((1.0 + t.mu) / 4.0) * tanHalf : (4.0 / (1.0 + t.mu)) * tanHalf;
    const double delta = (1.0 - beta) / (1.0 + beta);
    if (high) {
        c.a0 = (1.0 + delta) / 2.0;
        c.a1 = -(1.0 + delta) / 2.0;
    } else {
        c.a0 = c.a1 = (1.0 - delta) / 2.0;
    }
    c.a2 = 0.0;
    c.b1 = -delta;
    c.b2 = 0.0;
    c.wet = t.mu - 1.0;
    c.dry = 1.0;
}

// out = x + (mu - 1) * (unity-peak band-pass of x); the bandwidth narrows as the gain grows.
void peakingVariableQ(const DesignTerms& t, C& c)
{
    const double u = (4.0 / (1.0 + t.mu)) * std::tan(std::min(t.d * t.theta, maxTangentArgument));
    const double beta = 0.5 * (1.0 - u) / (1.0 + u);
    const double gamma = (0.5 + beta) * std::cos(t.theta);
    c.a0 = 0.5 - beta;
    c.a1 = 0.0;
    c.a2 = -(0.5 - beta);
    c.b1 = -2.0 * gamma;
    c.b2 = 2.0 * beta;
    c.wet = t.mu - 1.0;
    c.dry = 1.0;
}

// Boost and cut are mirror images: a cut swaps the roles of numerator and denominator.
void peakingConstantQ(const DesignTerms& t, double q, double boostCutDb, C& c)
{
    const double k2 = t.k * t.k;
    const double e = 1.0 + t.k / q + k2;
    if (boostCutDb >= 0.0) {
        c.a0 = (1.0 + t.mu * t.k / q + k2) / e;
        c.a1 = c.b1 = 2.0 * (k2 - 1.0) / e;
        c.a2 = (1.0 - t.mu * t.k / q + k2) / e;
        c.b2 = (1.0 - t.k / q + k2) / e;
    } else { // every cut, and a NaN gain
        const double h = 1.0 + t.k / (t.mu * q) + k2;
        c.a0 = e / h;
        c.a1 = c.b1 = 2.0 * (k2 - 1.0) / h;
        c.a2 = (1.0 - t.k / q + k2) / h;
        c.b2 = (1.0 - t.k / (t.mu * q) + k2) / h;
    }
}

// Second-order Linkwitz-Riley: two cascaded first-order Butterworth sections, -6 dB at fc, so
// a low-pass and a high-pass at the same frequency sum flat.
void linkwitzRiley(const DesignTerms& t, double frequencyHz, bool highPass, C& c)
{
    const double omega = pi * frequencyHz;
    const double kappa = omega / t.k;
    const double delta = kappa * kappa + omega * omega + 2.0 * kappa * omega;
    if (highPass) {
        c.a0 = c.a2 = kappa * kappa / delta;
        c.a1 = -2.0 * kappa * kappa / delta;
    } else {
        c.a0 = c.a2 = omega * omega / delta;
        c.a1 = 2.0 * omega * omega / delta;
    }
    c.b1 = (2.0 * omega * omega - 2.0 * kappa * kappa) / delta;
    c.b2 = (kappa * kappa - 2.0 * kappa * omega + omega * omega) / delta;
}

void allPass1(const DesignTerms& t, C& c)
{
    const double alpha = (t.k - 1.0) / (t.k + 1.0);
    c.a0 = alpha;
    c.a1 = 1.0;
    c.a2 = 0.0;
    c.b1 = alpha;
    c.b2 = 0.0;
}

void allPass2(const DesignTerms& t, C& c)
{
    const double alpha = (t.kBand - 1.0) / (t.kBand + 1.0);
    const double beta = -std::cos(t.theta);
    c.a0 = -alpha;
    c.a1 = beta * (1.0 - alpha);
    c.a2 = 1.0;
    c.b1 = beta * (1.0 - alpha);
    c.b2 = -alpha;
}

// Pole pair of radius sqrt(b2) whose magnitude peak lies at fc, bandwidth fc / Q.
// Variant A is scaled to unity gain at the peak; variant B adds zeros at DC and Nyquist.
void resonator(const DesignTerms& t, const FilterDesignSettings& s, bool zeros, C& c)
{
    c.b2 = std::exp(-twoPi * (s.frequencyHz / s.q) / s.sampleRate);
    c.b1 = (-4.0 * c.b2 / (1.0 + c.b2)) * std::cos(t.theta);
    if (zeros) {
        c.a0 = 1.0 - std::sqrt(c.b2);
        c.a1 = 0.0;
        c.a2 = -c.a0;
    } else {
        c.a0 = (1.0 - c.b2) * std::sqrt(1.0 - c.b1 * c.b1 / (4.0 * c.b2));
        c.a1 = c.a2 = 0.0;
    }
}

// Magnitude-matched designs: the poles of the analog prototype mapped exactly (z = e^{sT}),
// the zeros chosen so the magnitude matches the prototype at DC and at fc (exact forms) or at
// Nyquist (simplified forms).
void matched(const DesignTerms& t, double q, FilterAlgorithm algorithm, C& c)
{
    const double d = t.d;
    c.b2 = std::exp(-t.theta / q);
    const double ringing = d <= 1.0 ? std::cos(t.theta * std::sqrt(1.0 - d * d))
                                    : std::cosh(t.theta * std::sqrt(d * d - 1.0));
    c.b1 = -2.0 * std::exp(-d * t.theta) * ringing;

    const double a0Squared = (1.0 + c.b1 + c.b2) * (1.0 + c.b1 + c.b2);
    const double a1Squared = (1.0 - c.b1 + c.b2) * (1.0 - c.b1 + c.b2);
    const double a2Term = -4.0 * c.b2;
    const double phi1 = std::sin(t.theta / 2.0) * std::sin(t.theta / 2.0);
    const double phi0 = 1.0 - phi1;
    const double phi2 = 4.0 * phi0 * phi1;
    const double nu = t.theta / pi; // fc relative to Nyquist

    switch (algorithm) {
    case FilterAlgorithm::kMatchedLowPassA: {
        const double r1Squared =
            ((a0Squared * phi0 + a1Squared * phi1 + a2Term * phi2) * q * q - a0Squared * phi0)
            / phi1;
        const double r0 = std::sqrt(std::max(a0Squared, 0.0));
        const double r1 = std::sqrt(std::max(r1Squared, 0.0));
        c.a0 = (r0 + r1) / 2.0;
        c.a1 = r0 - c.a0;
        c.a2 = 0.0;
        break;
    }
    case FilterAlgorithm::kMatchedLowPassB: {
        const double r0 = 1.0 + c.b1 + c.b2;
        const double r1 = (1.0 - c.b1 + c.b2) * nu * nu
                        / std::sqrt((1.0 - nu * nu) * (1.0 - nu * nu) + nu * nu / (q * q));
        c.a0 = (r0 + r1) / 2.0;
        c.a1 = r0 - c.a0;
        c.a2 = 0.0;
        break;
    }
    case FilterAlgorithm::kMatchedBandPassA: {
        const double e = a1Squared - a0Squared + 4.0 * (phi0 - phi1) * a2Term;
        const double r1 = (a0Squared * phi0 + a1Squared * phi1 + a2Term * phi2 - e * phi1)
                        / (4.0 * phi1 * phi1);
        const double b2Term = e + 4.0 * (phi1 - phi0) * r1;
        c.a1 = -std::sqrt(b2Term) / 2.0;
        c.a0 = (std::sqrt(b2Term / 4.0 + r1) - c.a1) / 2.0;
        c.a2 = -c.a0 - c.a1;
        break;
    }
    default: { // kMatchedBandPassB
        const double r0 = (1.0 + c.b1 + c.b2) / (pi * nu * q);
        const double r1 = (1.0 - c.b1 + c.b2) * (nu / q)
                        / std::sqrt((1.0 - nu * nu) * (1.0 - nu * nu) + nu * nu / (q * q));
        c.a1 = -r1 / 2.0;
        c.a0 = (r0 - c.a1) / 2.0;
        c.a2 = -c.a0 - c.a1;
        break;
    }
    }
}

void impulseInvariantLowPass1(const FilterDesignSettings& s, C& c)
{
    const double e = std::exp(-twoPi * s.frequencyHz / s.sampleRate);
    c.a0 = 1.0 - e;
    c.b1 = -e;
}

// Samples the prototype's impulse response, h[n] = T h(nT) with
// h(t) = w0 e^{-d w0 t} sin(w w0 t) / w, w = sqrt(1 - d^2): the response rises from 0 with
// the sign of the DC gain (positive). For Q <= 0.5 the poles are real and the same response
// continues analytically: sin(w x)/w becomes sinh(v x)/v with v = sqrt(d^2 - 1), and x at
// critical damping (d = 1).
void impulseInvariantLowPass2(const DesignTerms& t, C& c)
{
    const double d = t.d;
    const double e = std::exp(-d * t.theta);
    double oscillation;    // sin(w theta) / w and its continuations, times theta
    double rotation;       // cos(w theta) and its continuations
    if (d > 1.0) {
        const double v = std::sqrt(d * d - 1.0);
        oscillation = (t.theta / v) * std::sinh(v * t.theta);
        rotation = std::cosh(v * t.theta);
    } else if (d == 1.0) {
        oscillation = t.theta * t.theta;
        rotation = 1.0;
    } else {
        const double w = std::sqrt(1.0 - d * d);
        oscillation = (t.theta / w) * std::sin(w * t.theta);
        rotation = std::cos(w * t.theta);
    }
    c.a0 = 0.0;
    c.a1 = oscillation * e;
    c.a2 = 0.0;
    c.b1 = -2.0 * e * rotation;
    c.b2 = e * e;
}

} // namespace

bool designFilterCoefficients(const FilterDesignSettings& requested, BiquadCoefficients& c)
{
    // Past half the rate the tangents meet their pole and the sines change sign.
    FilterDesignSettings s = requested;
    s.frequencyHz = designcorner::heldBelowHalfTheRate(requested.frequencyHz, requested.sampleRate);
    const DesignTerms t(s);
    using A = FilterAlgorithm;
    switch (s.algorithm) {
    case A::kOnePoleLowPass: onePoleLowPass(t, c); return true;
    case A::kLowPass1: firstOrder(t, false, c); return true;
    case A::kHighPass1: firstOrder(t, true, c); return true;
    case A::kLowPass2: secondOrder(t, false, c); return true;
    case A::kHighPass2: secondOrder(t, true, c); return true;
    case A::kBandPass2: bandPassOrStop(t, s.q, false, c); return true;
    case A::kBandStop2: bandPassOrStop(t, s.q, true, c); return true;
    case A::kButterworthLowPass: butterworth(t, false, c); return true;
    case A::kButterworthHighPass: butterworth(t, true, c); return true;
    case A::kButterworthBandPass: butterworthBand(t, false, c); return true;
    case A::kButterworthBandStop: butterworthBand(t, true, c); return true;
    case A::kResonantLowPassA: resonantLowPass(t, s.q, true, c); return true;
    case A::kResonantLowPassB: resonantLowPass(t, s.q, false, c); return true;
    case A::kLowShelf: shelf(t, false, c); return true;
    case A::kHighShelf: shelf(t, true, c); return true;
    case A::kPeakingVariableQ: peakingVariableQ(t, c); return true;
    case A::kPeakingConstantQ: peakingConstantQ(t, s.q, s.boostCutDb, c); return true;
    case A::kLinkwitzRileyLowPass: linkwitzRiley(t, s.frequencyHz, false, c); return true;
    case A::kLinkwitzRileyHighPass: linkwitzRiley(t, s.frequencyHz, true, c); return true;
    case A::kAllPass1: allPass1(t, c); return true;
    case A::kAllPass2: allPass2(t, c); return true;
    case A::kResonatorA: resonator(t, s, false, c); return true;
    case A::kResonatorB: resonator(t, s, true, c); return true;
    case A::kMatchedLowPassA:
    case A::kMatchedLowPassB:
    case A::kMatchedBandPassA:
    case A::kMatchedBandPassB: matched(t, s.q, s.algorithm, c); return true;
    case A::kImpulseInvariantLowPass1: impulseInvariantLowPass1(s, c); return true;
    case A::kImpulseInvariantLowPass2: impulseInvariantLowPass2(t, c); return true;
    }
    return false;
}

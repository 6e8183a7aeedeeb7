#pragma once

#include <cstdint>

// Coefficients of one second-order section, H(z) = (a0 + a1 z^-1 + a2 z^-2)
// / (1 + b1 z^-1 + b2 z^-2): a0 to a2 feed forward, b1 and b2 feed back with a minus sign.
// wet and dry travel with them for filters that mix the section with the dry input
// (out = dry x + wet H x); the section itself ignores both. The defaults pass the input.
struct BiquadCoefficients
{
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double wet = 1.0;
    double dry = 0.0;
};

// The four classic realisations of one transfer function. They differ in rounding, in what
// the state means and in how they behave when the coefficients change while running.
enum class BiquadStructure : int32_t
{
    kDirect = 0,
    kCanonical = 1,
    kTransposedDirect = 2,
    kTransposedCanonical = 3,
};

// A second-order section in a selectable structure. Any output smaller in magnitude than the
// smallest normal float (1.175494351e-38) is flushed to 0 before it is returned or stored.
// Threading: not shared; run on one thread. Nothing allocates.
class StructuredBiquad
{
public:
    StructuredBiquad() = default;
    virtual ~StructuredBiquad() = default;

    // One step in the current structure; an unknown structure code passes x and keeps the state.
    virtual double processSample(double x)
    {
        const BiquadCoefficients& c = coefficients;
        switch (structure) {
        case BiquadStructure::kDirect: {
            // s0, s1: previous inputs; s2, s3: previous outputs.
            const double y = flush(c.a0 * x + c.a1 * s0 + c.a2 * s1 - c.b1 * s2 - c.b2 * s3);
            s1 = s0;
            s0 = x;
            s3 = s2;
            s2 = y;
            return y;
        }
        case BiquadStructure::kCanonical: {
            // s0, s1: previous values of the intermediate signal w (not flushed).
            const double w = x - c.b1 * s0 - c.b2 * s1;
            const double y = flush(c.a0 * w + c.a1 * s0 + c.a2 * s1);
            s1 = s0;
            s0 = w;
            return y;
        }
        case BiquadStructure::kTransposedDirect: {
            // s2, s3 run the feedback part on v; s0, s1 the feed-forward part.
            const double v = x + s2;
            const double y = flush(c.a0 * v + s0);
            s2 = s3 - c.b1 * v;
            s3 = -c.b2 * v;
            s0 = c.a1 * v + s1;
            s1 = c.a2 * v;
            return y;
        }
        case BiquadStructure::kTransposedCanonical: {
            const double y = flush(c.a0 * x + s0);
            s0 = c.a1 * x - c.b1 * y + s1;
            s1 = c.a2 * x - c.b2 * y;
            return y;
        }
        }
        return x;
    }

    // The part of the next output that the stored state contributes (the rest is a0 x), for the
    // structures where it is directly available: direct and transposed canonical; 0 otherwise.
    double storageComponent();

    void setCoefficients(const BiquadCoefficients& newCoefficients) { coefficients = newCoefficients; }
    const BiquadCoefficients& getCoefficients() const { return coefficients; }
    void setStructure(BiquadStructure newStructure) { structure = newStructure; }
    BiquadStructure getStructure() const { return structure; }
    // Clears the state and the storage value; coefficients and structure stay.
    void reset();

private:
    static double flush(double y)
    {
        constexpr double smallestNormalFloat = 1.175494351e-38;
        if ((y > 0.0 && y < smallestNormalFloat) || (y < 0.0 && y > -smallestNormalFloat))
            return 0.0;
        return y;
    }

    BiquadCoefficients coefficients;
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    BiquadStructure structure = BiquadStructure::kDirect;
    double storageValue = 0.0;
};

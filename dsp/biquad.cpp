/*
 * Builds the section's coefficients, either by bilinear transform of an analog prototype or
 * directly. Both setters end in normalize, which refreshes the copies divided by a0 that
 * processSample reads. Without that step a new design would not take effect. reset clears only the
 * four memories and leaves the coefficients in place.
 */
#include "dsp/biquad.h"

BiQuad::Coefficients BiQuad::bilinear(double num2, double num1, double num0, double den2, double den1,
                                      double den0, double sampleRate)
{
    // s -> K (1 - z^-1) / (1 + z^-1); multiplying through by (1 + z^-1)^2 gives the
    // z-domain polynomials below.
    const double k = 2.0 * sampleRate;
    const double kSquared = k * k;
    // Example: H(s) = 1/(s+1) at a 1 Hz rate gives k = 2, b = 1, 2, 1 and a = 3, 2, -1. The sums
    // are 4 over 4, so DC gain is 1, and the shared factor (1 + z^-1) cancels.
    return {num2 * kSquared + num1 * k + num0, 2.0 * num0 - 2.0 * num2 * kSquared,
            num2 * kSquared - num1 * k + num0, den2 * kSquared + den1 * k + den0,
            2.0 * den0 - 2.0 * den2 * kSquared, den2 * kSquared - den1 * k + den0};
}

BiQuad::Normalized BiQuad::normalized(const Coefficients& c)
{
    const double inverse = 1.0 / c.a0;
    return {c.b0 * inverse, c.b1 * inverse, c.b2 * inverse, c.a1 * inverse, c.a2 * inverse};
}

void BiQuad::designBilinear(double num2, double num1, double num0,
                            double den2, double den1, double den0, double sampleRate)
{
    const Coefficients c = bilinear(num2, num1, num0, den2, den1, den0, sampleRate);
    b0 = c.b0;
    b1 = c.b1;
    b2 = c.b2;
    a0 = c.a0;
    a1 = c.a1;
    a2 = c.a2;
    normalize();
}

void BiQuad::setCoefficients(double newB2, double newB1, double newB0,
                             double newA2, double newA1, double newA0)
{
    b0 = newB0;
    b1 = newB1;
    b2 = newB2;
    a0 = newA0;
    a1 = newA1;
    a2 = newA2;
    normalize();
}

void BiQuad::reset()
{
    x1 = 0.0;
    x2 = 0.0;
    y1 = 0.0;
    y2 = 0.0;
}

void BiQuad::normalize()
{
    inverseA0 = 1.0 / a0;
    const Normalized n = normalized(coefficients());
    normalizedB0 = n.b0;
    normalizedB1 = n.b1;
    normalizedB2 = n.b2;
    normalizedA1 = n.a1;
    normalizedA2 = n.a2;
}

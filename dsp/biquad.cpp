#include "dsp/biquad.h"

void BiQuad::designBilinear(double num2, double num1, double num0,
                            double den2, double den1, double den0, double sampleRate)
{
    // s -> K (1 - z^-1) / (1 + z^-1); multiplying through by (1 + z^-1)^2 gives the
    // z-domain polynomials below.
    const double k = 2.0 * sampleRate;
    const double kSquared = k * k;
    b0 = num2 * kSquared + num1 * k + num0;
    b1 = 2.0 * num0 - 2.0 * num2 * kSquared;
    b2 = num2 * kSquared - num1 * k + num0;
    a0 = den2 * kSquared + den1 * k + den0;
    a1 = 2.0 * den0 - 2.0 * den2 * kSquared;
    a2 = den2 * kSquared - den1 * k + den0;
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
    normalizedB0 = b0 * inverseA0;
    normalizedB1 = b1 * inverseA0;
    normalizedB2 = b2 * inverseA0;
    normalizedA1 = a1 * inverseA0;
    normalizedA2 = a2 * inverseA0;
}

/*
 * Sets up and redesigns the two lanes of BiQuadPair. Every design path goes through setLane, which
 * keeps the coefficients as designed and stores the a0-divided ones that process and processLane
 * use. Only reset touches the memories.
 */
#include "dsp/biquadpair.h"

BiQuadPair::BiQuadPair()
{
    // The coefficients of a new BiQuad: zero numerator, denominator 1 + 2 z^-1 + z^-2.
    const BiQuad::Coefficients initial = BiQuad().coefficients();
    setLane(0, initial);
    setLane(1, initial);
    // Both lanes' memories start at zero; the constructor sets them nowhere else.
    reset();
}

void BiQuadPair::designBilinear(int lane, double num2, double num1, double num0, double den2, double den1,
                                double den0, double sampleRate)
{
    setLane(lane, BiQuad::bilinear(num2, num1, num0, den2, den1, den0, sampleRate));
}

void BiQuadPair::setCoefficients(int lane, double newB2, double newB1, double newB0, double newA2, double newA1,
                                 double newA0)
{
    setLane(lane, {newB0, newB1, newB2, newA0, newA1, newA2});
}

void BiQuadPair::setLane(int lane, const BiQuad::Coefficients& c)
{
    // Kept undivided so section can rebuild a BiQuad from the design itself rather than from the
    // divided values.
    designed[lane] = c;
    const BiQuad::Normalized n = BiQuad::normalized(c);
    b0[lane] = n.b0;
    b1[lane] = n.b1;
    b2[lane] = n.b2;
    a1[lane] = n.a1;
    a2[lane] = n.a2;
}

void BiQuadPair::reset()
{
    x1 = x2 = y1 = y2 = channelpair::both(0.0);
}

void BiQuadPair::reset(int lane)
{
    x1[lane] = x2[lane] = y1[lane] = y2[lane] = 0.0;
}

BiQuad BiQuadPair::section(int lane) const
{
    const BiQuad::Coefficients& c = designed[lane];
    BiQuad copy;
    copy.setCoefficients(c.b2, c.b1, c.b0, c.a2, c.a1, c.a0);
    return copy;
}

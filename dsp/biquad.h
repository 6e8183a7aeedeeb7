#pragma once

// Second-order recursive section, direct form I, 64-bit floating point.
//
// Transfer function: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
// Processing reads only the coefficients normalised by a0. Every output whose magnitude is at
// most 1e-37 is stored and returned as exactly 0, so a decaying tail ends in true zeros instead
// of running into denormal numbers (which cost many cycles each on x86). The flush band acts
// as a tiny quantiser: a very resonant low-frequency design (say 200 Hz, Q 20) can keep an
// inaudible limit cycle of about 1e-35 alive instead of reaching zero, but never a denormal.
//
// Threading: not shared between threads. Design and processing run on the audio thread, or
// while audio is stopped. Nothing here allocates, locks or blocks.
class BiQuad
{
public:
    BiQuad() = default;
    virtual ~BiQuad() = default;

    // One step of the filter: returns the (flushed) output for input x.
    double processSample(double x)
    {
        double y = normalizedB0 * x + normalizedB1 * x1 + normalizedB2 * x2
                 - normalizedA1 * y1 - normalizedA2 * y2;
        // Both bounds are inclusive; a NaN fails both tests and passes unchanged.
        if (y >= flushLow && y <= flushHigh)
            y = 0.0;
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
        return y;
    }

    // Bilinear transform, s = 2 fs (1 - z^-1) / (1 + z^-1), without prewarping, of the analog
    // prototype H(s) = (num2 s^2 + num1 s + num0) / (den2 s^2 + den1 s + den0); sampleRate in Hz.
    // The transform maps the whole analog frequency axis below half the rate, so a prototype
    // with its poles in the left half-plane gives a stable section at every rate, whatever its
    // corners: nothing needs holding below half the rate here.
    // The running state is kept, so a filter may be redesigned while it runs.
    void designBilinear(double num2, double num1, double num0,
                        double den2, double den1, double den0, double sampleRate);

    // Sets the digital coefficients directly (numerator, then denominator, each from the
    // z^-2 term to the z^0 term). The running state is kept.
    void setCoefficients(double newB2, double newB1, double newB0,
                         double newA2, double newA1, double newA0);

    // Clears the two input and two output memories.
    void reset();

    // The coefficients as last designed or set (b over a, from the z^0 term to the z^-2 term).
    struct Coefficients
    {
        double b0, b1, b2, a0, a1, a2;
    };
    Coefficients coefficients() const { return {b0, b1, b2, a0, a1, a2}; }

    // The bilinear design of designBilinear, without a filter to hold it.
    static Coefficients bilinear(double num2, double num1, double num0, double den2, double den1, double den0,
                                 double sampleRate);

    // What processing multiplies by: the coefficients divided by a0, as normalize forms them.
    struct Normalized
    {
        double b0, b1, b2, a1, a2;
    };
    static Normalized normalized(const Coefficients& c);

    // Outputs of magnitude up to this bound are flushed to exactly 0.
    static constexpr double flushBound = 1e-37;

private:
    void normalize();

    // Raw coefficients as last designed or set.
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a0 = 1.0;
    double a1 = 2.0;
    double a2 = 1.0;
    double inverseA0 = 1.0;
    // What processing uses: the raw coefficients divided by a0. The default numerator is zero,
    // so an undesigned section outputs exact zeros; its denominator only ever sees zeros.
    double normalizedB0 = 0.0;
    double normalizedB1 = 0.0;
    double normalizedB2 = 0.0;
    double normalizedA1 = 2.0;
    double normalizedA2 = 1.0;
    double flushHigh = flushBound;
    double flushLow = -flushBound;
    // State: previous and second-previous input and (flushed) output.
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

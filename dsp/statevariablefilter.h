#pragma once

// Second-order state-variable filter with trapezoidal integrators (topology-preserving form)
// and a prewarped cutoff. One step yields low-pass, band-pass, band-reject and high-pass at
// once; they satisfy lowPass + 2R bandPass + highPass = x for every sample.
//
// Equivalent analog prototype, with wa the prewarped cutoff and R the damping (R = 1/(2Q)):
//   LP = wa^2 / D,  BP = wa s / D,  HP = s^2 / D,  D = s^2 + 2R wa s + wa^2.
//
// Frequencies in Hz, sample rates in Hz. A cutoff above 0.475 of the sample rate is designed
// at that fraction (dsp/designcorner.h), so every cutoff gives a stable filter; Q must not be 0.
// Threading: not shared; designed and run on the audio thread or while audio is stopped.
// Nothing allocates.
class StateVariableFilter
{
public:
    // Damping 0.5 (Q = 1); outputs and state cleared.
    StateVariableFilter(double cutoffHz, double sampleRate);
    // Damping 0.5 / Q; outputs and state cleared.
    StateVariableFilter(double cutoffHz, double sampleRate, double q);

    // Redesign and clear: the filter starts again from silence.
    void setup(double cutoffHz, double sampleRate);
    void setupWithQ(double cutoffHz, double sampleRate, double q);
    // Redesign and keep outputs and state, so a cutoff can sweep while audio runs.
    // setFrequency always returns the damping to 0.5, also on a filter built with a Q.
    void setFrequency(double cutoffHz, double sampleRate);
    void setFrequencyWithQ(double cutoffHz, double sampleRate, double q);
    // The stored design for 440 Hz at 44 100 Hz with damping 0.5; outputs and state cleared.
    void setDefaults();
    // Clears outputs and state and keeps the design: the filter starts again from silence.
    void reset();

    // One step. Returns the band-pass output scaled to unity gain at its centre (2R bandPass).
    double processSample(double x)
    {
        highPass = (x - s1 * twoRPlusG - s2) * h;
        bandPass = g * highPass + s1;
        s1 = bandPass + g * highPass;
        bandReject = x - 2.0 * damping * bandPass;
        lowPass = g * bandPass + s2;
        s2 = lowPass + g * bandPass;
        return 2.0 * damping * bandPass;
    }

    double getLowPass() const { return lowPass; }
    double getBandPass() const { return bandPass; }
    double getBandReject() const { return bandReject; }
    double getHighPass() const { return highPass; }

    // The design that the setup and setFrequency operations compute, without a filter to hold it.
    struct Design
    {
        double samplePeriod, cutoffAngular, prewarpedAngular, qualityFactor, damping, g, h, twoRPlusG;
    };
    static Design designFor(double cutoffHz, double sampleRate, double q);

private:
    void design(double cutoffHz, double sampleRate, double newDamping);

    double pi = 3.1415926536;          // kept with the design; not used by processing
    double samplePeriod = 0.0;         // T, seconds
    double cutoffAngular = 0.0;        // wc = 2 pi fc, rad/s
    double prewarpedAngular = 0.0;     // wa = (2/T) tan(wc T / 2), rad/s
    double qualityFactor = 1.0;        // Q the damping stands for (1 without one); not used by processing
    double damping = 0.5;              // R
    double g = 0.0;                    // wa T / 2, the integrator gain
    double h = 0.0;                    // 1 / (1 + 2R g + g^2), resolves the zero-delay loop
    double twoRPlusG = 0.0;
    double lowPass = 0.0;
    double bandPass = 0.0;
    double bandReject = 0.0;
    double highPass = 0.0;
    double s1 = 0.0;                   // first integrator state
    double s2 = 0.0;                   // second integrator state
};

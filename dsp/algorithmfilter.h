#pragma once

#include "dsp/filteralgorithm.h"
#include "dsp/structuredbiquad.h"

// A general-purpose filter: one of the FilterAlgorithm designs run through a StructuredBiquad,
// mixed with the dry input: out = dry x + wet H(z) x (shelving and peaking designs use the mix;
// the others have wet 1 and dry 0).
//
// Settings are stored by the setters and take effect at calculateCoefficients.
// Threading: not shared; run on one thread. Nothing allocates.
class AlgorithmFilter
{
public:
    AlgorithmFilter() = default;

    void setParameters(FilterAlgorithm newAlgorithm, double frequencyHz, double q,
                       double boostCutDb);
    void setSampleRate(double newSampleRate) { sampleRate = newSampleRate; }
    void setStructure(BiquadStructure structure) { section.setStructure(structure); }
    // Clears the section's state.
    void reset() { section.reset(); }

    // Designs from the stored settings and hands the result to the section. For an unknown
    // algorithm code returns false: the section keeps its coefficients and this filter's own
    // copy holds the reset values.
    bool calculateCoefficients();

    double processSample(double x)
    {
        return coefficients.dry * x + coefficients.wet * section.processSample(x);
    }

    const BiquadCoefficients& getCoefficients() const { return coefficients; }
    const StructuredBiquad& getSection() const { return section; }

private:
    StructuredBiquad section;
    BiquadCoefficients coefficients;
    FilterAlgorithm algorithm = FilterAlgorithm::kLowPass2;
    double frequencyHz = 1000.0;
    double q = 0.707;
    double boostCutDb = 0.0;
    double sampleRate = 44100.0;
};

#pragma once

// A cabinet model: what a microphone in front of a loudspeaker cabinet picks up, as a
// continuous-time response.
//
// The body is a cascade of analog sections: the cone's low-frequency resonance in its box
// (a second-order high-pass whose Q says how tight or boomy the box is), broad body and
// cabinet-mode peaks and dips, the cone's break-up peaks and notches, the roll-off of a cone of
// that size, and the microphone's own colour. Further paths add delayed copies of the body,
// each through its own extra sections: the back wave of an open cabinet (inverted, low-passed,
// around the baffle), a second loudspeaker at another distance, or reflections from the floor
// and walls when the microphone stands back. The capture chain (a fourth-order low-pass at
// 16 kHz for the microphone and preamplifier) closes every path.

#include "linearsystem.h"

#include <vector>

namespace irgen {

struct DelayedPath
{
    double delayMilliseconds;
    double gain;                  // linear, negative for an inverted path
    std::vector<Section> extra;   // applied after the body
};

struct CabinetModel
{
    const char* tone;        // the tone name that selects this model
    const char* character;   // what a player hears
    std::vector<Section> body;
    std::vector<DelayedPath> paths;  // besides the direct path (delay 0, gain 1)
    double levelDecibels = 0.0;      // level trim against the common loudness target
};

// The 27 models, in stored order (model k is stored as responses 4k to 4k + 3).
const std::vector<CabinetModel>& cabinetModels();

// Section shorthands; frequencies in hertz, levels in decibels.
inline Section highPass2(double hertz, double q) { return {SectionKind::HighPass2, hertz, q, 0.0}; }
inline Section lowPass2(double hertz, double q) { return {SectionKind::LowPass2, hertz, q, 0.0}; }
inline Section peak(double hertz, double q, double decibels) { return {SectionKind::Peak, hertz, q, decibels}; }
inline Section highPass1(double hertz) { return {SectionKind::HighPass1, hertz, 1.0, 0.0}; }
inline Section lowPass1(double hertz) { return {SectionKind::LowPass1, hertz, 1.0, 0.0}; }
inline Section lowShelf(double hertz, double decibels) { return {SectionKind::LowShelf1, hertz, 1.0, decibels}; }
inline Section highShelf(double hertz, double decibels) { return {SectionKind::HighShelf1, hertz, 1.0, decibels}; }

} // namespace irgen

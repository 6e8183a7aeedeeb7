#pragma once
// An independent model of the whole two-channel amplifier, frame by frame, for comparison with
// the core's renderBuffer. It is written from the chain's equations and component values and
// shares no code with the core or the DSP library; the stored impulse responses are data and
// are read from the library. The impulse-response stage is modelled as direct convolutions, one
// per engine of the arrangement, with the response taps placed at the delays the engines give
// them; each advances only while its arrangement runs.
//
// The model starts from silence, as a freshly reset core does. While it runs it can follow the
// settings that change nothing the core redesigns (follow), and the bias trackers' cutoffs
// (setGridCutoff), which the core applies through a cache of its own, at a parameter sync.
#include <array>
#include <cstdint>
#include <vector>

#include "PluginKernel/channelformat.h"

class PluginCore;

namespace reference {

struct TubeStageSettings {
    int32_t conduction = 0;  // the stage acts only when this is exactly 1
    double threshold = 0.0, compressionConstant = 1.0, tubeGain = 1.0, offsetBoost = 0.0, makeupGain = 1.0;
    double gridCutoffHz = 5.0;  // the bias tracker's cutoff, as last applied
    int32_t preFilterFirst = 0;  // the 3750 Hz low-pass before (1) or after (0) the stage
    double push = 1.0;           // drive into the stage
};

struct ChannelSettings {
    double volume = 0.0, trim = 1.0, dirtyKnob = 0.1;
    double gain = 0.05, bass = 0.5, mids = 0.5, treble = 0.5, slope = 1.0;
    TubeStageSettings stage1, stage2, powerAmp;
    double cabLowFreq = 99.0, cabHiFreq = 4000.0, cabCutFreq = 504.0, cabCutQ = 4.0;
    int32_t cabCutOn = 0;
    double lowShelfFreq = 112.5, lowShelfGainDb = 0.0, highShelfFreq = 1900.0, highShelfGainDb = 0.0;
    double toneGain = 1.0;
    int32_t tone = 4;
};

struct Settings {
    std::array<ChannelSettings, 2> channels;
    int32_t stageOrder = 0;      // 0 vintage/vintage, 1 vintage/modern, 2 modern/vintage, 3 modern/modern
    int32_t guitarType = 0;      // 1: bass voicing, every capacitance doubled
    int32_t inputChannel = 0;    // stereo routing: stereo, left, right, swap
    int32_t outputChannel = 0;   // 1: the second output copies the first
    int32_t powerAmpOn = 1;      // any value but 0 runs both power amplifiers
    int32_t cabinetOff = 0;      // 0 runs both cabinet blocks
    int32_t impulseStageOn = 0;  // any value but 0 runs the impulse-response stage
    int32_t toneMode = 1;        // arrangement of the convolution engines
};

// The settings a core holds in its bound members (each applied grid cutoff taken as equal to
// its member, which holds whenever every change went through handleParameterChange).
Settings settingsOf(const PluginCore& core);

// What one frame writes: the outputs before their rounding to single precision.
struct FrameOutput {
    double first = 0.0, second = 0.0;
    int32_t written = 0;  // how many of the two outputs the frame writes
};

class Amplifier {
public:
    // hostRateHz: the host's sample rate; the model works at its whole-hertz part.
    Amplifier(const Settings& settings, double hostRateHz);
    ~Amplifier();
    Amplifier(const Amplifier&) = delete;
    Amplifier& operator=(const Amplifier&) = delete;

    FrameOutput process(const float* input, ChannelFormat inputFormat, ChannelFormat outputFormat);

    // From the next frame on, the settings that act without a redesign: levels, trims, drives,
    // the drive asymmetry, switches, routings, the stage order, the impulse-response stage's
    // arrangement, on/off and tone gains, and the tones. A tone takes effect at once, as in the
    // direct head; the partitioned engines take a new response over partition by partition,
    // which the model does not follow, so a tone change agrees with the core only while the
    // head alone runs. Anything else changed (a filter, cabinet or tube-stage design) throws
    // std::logic_error.
    void follow(const Settings& next);

    // Redesigns one stage's bias tracker in place (0 stage 1 L, 1 stage 1 R, 2 stage 2 L,
    // 3 stage 2 R, 4 power amp L, 5 power amp R).
    void setGridCutoff(int stage, double cutoffHz);

    // The rate the pre-stage low-passes and the bias trackers are designed for.
    static double tubeStageDesignRate(int32_t wholeHertzRate);

private:
    struct Channel;
    double runChain(int channel, double x, bool modern);
    double convolve(int channel, double x);
    // The drive asymmetry, the power amplifier's compensation and the responses from the settings.
    void takeChannelSettings(int channel);

    Settings settings;
    int32_t rate;
    std::vector<Channel> channels;
};

}  // namespace reference

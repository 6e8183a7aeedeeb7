#pragma once
// PluginCore: the two-channel tube amplifier on top of the plug-in kernel.
//
// It owns every DSP object of both channels, the three stored transfer curves, the last-applied
// caches through which control changes become redesigns, and one bound member per control.
//
// Threading:
// - Construction and destruction: the host's UI thread, inside the shell's initialise/terminate.
// - renderFrame, handleParameterChange, beforeBuffer, afterBuffer: the host's audio thread.
// - resetForSampleRate: the thread that activates the plug-in, while no buffer is processed.
// - onGuiParameterChange: the UI thread, while audio may run. It writes bound members that the
//   audio thread reads; both sides access those members with single relaxed atomic loads and
//   stores (std::atomic_ref), so a reader sees the old or the new whole value and no lock is
//   taken.
#include <array>
#include <cstdint>
#include <memory>

#include "PluginKernel/pluginbase.h"
#include "core/circuitmodels.h"
#include "core/impulseresponsestage.h"
#include "core/transfercurves.h"
#include "dsp/biquadpair.h"
#include "dsp/gridconductionstagepair.h"
#include "dsp/statevariablefilterpair.h"
#include "dsp/transfercurvetable.h"
#include "dsp/vectorforms.h"

class PluginCore : public PluginBase {
public:
    using Voicing = circuit::Voicing;

    PluginCore();
    ~PluginCore() override;
    PluginCore(const PluginCore&) = delete;
    PluginCore& operator=(const PluginCore&) = delete;

    // ---- Description, for the shell and the factory (no object needed) ----
    static const char* pluginName();
    static const char* shortPluginName();
    static const char* bundleName();
    static int32_t pluginType();  // 0: effect
    static const char* vst3ClassIDText();
    static const char* vendorName();
    static const char* vendorUrl();
    static const char* vendorEmail();
    static const char* auViewFactoryName();
    static uint32_t fourCharCode();

    // ---- Kernel hooks ----
    bool renderFrame(AudioFrameInfo& frame) override;
    bool applyParameterValue(uint32_t controlID, double actualValue, ParameterChangeFlags& flags) override;
    bool applyParameterNormalized(uint32_t controlID, double normalizedValue, ParameterChangeFlags& flags) override;
    bool handleParameterChange(uint32_t controlID, double actualValue, ParameterChangeFlags& flags) override;
    bool beforeBuffer(AudioBlockInfo& block) override;
    bool afterBuffer(AudioBlockInfo& block) override;
    bool resetForSampleRate(ResetParameters& reset) override;
    bool startUp(InitParameters& init) override;
    bool beforeSubBlock(IMidiEventQueue* midiQueue) override;
    bool renderSubBlock(AudioSubBlockInfo& subBlockInfo) override;
    bool onGuiParameterChange(uint32_t controlID, double actualValue) override;
    bool onGuiMessage(GuiMessage& message) override;
    bool onMidiEvent(const MidiEventRecord& event) override;
    bool spareHook() override;

    // ---- Tables ----
    bool createParameters();
    bool createPresets();

    // ---- Circuit filter designers (whole-hertz sample rate) ----
    void designInputFilter(double frequencyHz, double sampleRateHz, BiQuad& target);
    void designGainFilter(double gain, double sampleRateHz, BiQuad& target);
    void designBassMidFilter(double mids, double bass, double sampleRateHz, BiQuad& target, double slope);
    void designTrebleFilter(double treble, double sampleRateHz, BiQuad& target, double slope);
    // channel 0 = left, 1 = right; any other channel designs nothing.
    void designLowShelf(double frequencyHz, double gainDb, double sampleRateHz, int32_t channel);
    void designHighShelf(double frequencyHz, double gainDb, double sampleRateHz, int32_t channel);

    // The delay in frames that the chain gives with the current parameter values: the
    // description's latency plus the impulse-response arrangement's while its stage is on.
    // Reads the parameters, not the bound members, so it already counts a change that the
    // next parameter sync applies. Any thread (single atomic loads).
    uint32_t latencySamplesOfSettings() const;

    bool initDescription();
    bool passThroughSubBlock(AudioSubBlockInfo& subBlockInfo);
    bool silenceSubBlock(AudioSubBlockInfo& subBlockInfo);

    // ---- Bound control members ----
    // Written by the parameter sync (audio thread: the first buffer after a reset, then every
    // fourth) and, for the controls with an immediate editor write, by onGuiParameterChange
    // (UI thread); read by the chain.
    // Doubles in registration order of their controls, then the list indices.
    double m_dVolume = 0, m_dBass = 0, m_dTreble = 0, m_dGain = 0;
    double m_dLS1GCTh = 0, m_dLS1CompConst = 0, m_dLS1TubeGain = 0, m_dLS1OffsetBoost = 0, m_dLS1GridLPFc = 0,
           m_dLS1MakeupGain = 0;
    double m_dLS2GCTh = 0, m_dLS2CompConst = 0, m_dLS2TubeGain = 0, m_dLS2OffsetBoost = 0, m_dLS2GridLPFc = 0,
           m_dLS2MakeupGain = 0;
    double m_dLS1Push = 0, m_dLS2Push = 0, m_dTrim = 0;
    double m_dCabCutFreq = 0, m_dCabCutQ = 0, m_dCabLowFreq = 0, m_dCabHiFreq = 0;
    double m_dPAGCTh = 0, m_dPACompConst = 0, m_dPATubeGain = 0, m_dPAOffsetBoost = 0, m_dPAGridLPFc = 0,
           m_dPAMakeupGain = 0, m_dPAPush = 0;
    double m_dMids = 0, m_dSlopeShift = 0;
    double m_dCabLowShelfFreq = 0, m_dCabLowShelfGaindB = 0, m_dCabHighShelfFreq = 0, m_dCabHighShelfGaindB = 0;
    double m_dVolumeR = 0, m_dBassR = 0, m_dTrebleR = 0, m_dMidsR = 0, m_dGainR = 0, m_dSlopeShiftR = 0, m_dTrimR = 0;
    double m_dLS1GCThR = 0, m_dLS1CompConstR = 0, m_dLS1TubeGainR = 0, m_dLS1OffsetBoostR = 0, m_dLS1GridLPFcR = 0,
           m_dLS1MakeupGainR = 0, m_dLS1PushR = 0;
    double m_dLS2GCThR = 0, m_dLS2CompConstR = 0, m_dLS2TubeGainR = 0, m_dLS2OffsetBoostR = 0, m_dLS2GridLPFcR = 0,
           m_dLS2MakeupGainR = 0, m_dLS2PushR = 0;
    double m_dPAGCThR = 0, m_dPACompConstR = 0, m_dPATubeGainR = 0, m_dPAOffsetBoostR = 0, m_dPAGridLPFcR = 0,
           m_dPAMakeupGainR = 0, m_dPAPushR = 0;
    double m_dDirtyKnob = 0, m_dDirtyKnobR = 0;
    double m_dCabLowFreqR = 0, m_dCabHiFreqR = 0, m_dCabCutFreqR = 0, m_dCabCutQR = 0;
    double m_dCabLowShelfFreqR = 0, m_dCabLowShelfGaindBR = 0, m_dCabHighShelfFreqR = 0, m_dCabHighShelfGaindBR = 0;
    double m_dToneGainL = 0, m_dToneGainR = 0;

    int32_t m_uCabONOFF = 0, m_uLS1GCondOFFON = 0, m_uLS2GCondOFFON = 0, m_uPAGCondOFFON = 0, m_uPAOFFON = 0;
    int32_t m_uVintMod = 0, m_uGuitarType = 0, m_uInputChannel = 0;
    int32_t m_uLS1GCondOFFONR = 0, m_uLS2GCondOFFONR = 0, m_uPAGCondOFFONR = 0, m_uPAOFFONR = 0;
    int32_t m_uVIEW = 0, m_uCabONOFFR = 0, m_uOutputChannel = 0, m_uCabCutOffOn = 0, m_uCabCutOffOnR = 0;
    int32_t m_uToneL = 0, m_uToneR = 0, m_uToneMode = 0, m_uTonalModsOFFON = 0, m_uVintModR = 0;
    int32_t m_uLS1GCLPFPreOFFON = 0, m_uLS2GCLPFPreOFFON = 0, m_uLS1GCLPFPreOFFONR = 0, m_uLS2GCLPFPreOFFONR = 0;

private:
    friend class PluginCoreProbe;  // white-box access for the tests

    struct CabinetBlock {
        StateVariableFilterPair lowCut;     // high-pass output used
        StateVariableFilterPair highCut1;   // low-pass output used
        StateVariableFilterPair highCut2;   // low-pass output used
        StateVariableFilterPair notch;      // band-reject output used
        BiQuadPair lowShelf;
        BiQuadPair highShelf;
    };

    // The filters and tube stages of both channels' chains, the left channel in lane 0 and the
    // right in lane 1 of each pair, so that the two chains run side by side in one instruction
    // stream. Each lane is an object of its own (its own design, settings and state).
    struct ChainDsp {
        explicit ChainDsp(double sampleRateHz);

        BiQuadPair inputFilter, gainFilter, bassMidFilter, trebleFilter;
        StateVariableFilterPair preStage1, preStage2;  // 3750 Hz, in circuit with grid conduction
        CabinetBlock cabinet;
        GridConductionStagePair stage1, stage2;
        BipolarGridConductionStagePair powerAmp;
    };

    // What else one channel's chain runs on; index 0 = left, 1 = right. The shapers point at
    // the core's curve tables.
    struct ChannelDsp {
        ChannelDsp(const double* curveT1, const double* curveT2, const double* curveT3);

        TransferCurveTable shaper1, shaper2, shaper3;
        double powerAmpCompensation = 1.0;  // 1/sqrt(push): keeps the power stage's level
        double negativeInputGain = 1.0;     // drive asymmetry: scales negative input samples
        double outputGain = 1.0;            // drive asymmetry: make-up at the output
    };

    // Last applied value of each control that needs a redesign; a control acts only when its
    // member differs from its cache.
    struct ChannelCaches {
        double gain = 0.1, bass = 0.1, mids = 0.1, treble = 0.1, slope = 1.0;
        double powerAmpPush = 1.0;
        double cabLowFreq = 85, cabHiFreq = 4300, cabCutFreq = 533, cabCutQ = 1.38;
        double lowShelfFreq = 210, highShelfFreq = 410, lowShelfGainDb = 0.0, highShelfGainDb = 0.0;
        double dirtyKnob = 1.0;
    };

    struct ChannelControls;
    struct TubeStageControls;
    static const ChannelControls& controlsOf(int channel);
    static const TubeStageControls& tubeStageControls(int stage);
    // The tube stage a control belongs to, or -1.
    static int tubeStageOfControl(uint32_t controlID);
    template <class Action> void withTubeStage(int stage, Action&& action);

    // ---- Translation (plugincore_translation.cpp) ----
    void redesignToneStack(int channel, bool bassMid, bool treble);
    void redesignGainFilter(int channel);
    void redesignAllCircuitFilters();
    void applyTubeStageControl(int stage, uint32_t controlID);
    void applyDriveAsymmetry(int channel);
    void applyPowerAmpPush(int channel);
    bool applyCabinetControl(uint32_t controlID);
    void applyToneSelection();
    void applyAllStageSettings(int stage);
    void redesignTubeStageFilters();
    void clearSignalHistory();
    Voicing voicing() const;

    // ---- Chain (plugincore_chain.cpp) ----
    // The chain runs both channels in the lanes of ChannelPair values; a section whose switches
    // differ between the channels, and the mono case (left chain only), run lane by lane. Either
    // way each lane computes exactly what its channel's chain computes alone.
    struct FrameControls;
    FrameControls frameControls() const;
    // Built in the vector forms of the CPU family: on x86-64 x86-64-v3 (AVX2 with fused
    // multiply-adds, which shorten every multiply-add on the chain's path) and baseline, on
    // aarch64 baseline; the constructor picks the pair for this CPU. The results agree within
    // rounding.
#if defined(__x86_64__)
    ChannelPair renderStereoChainsAvx2(ChannelPair x, const FrameControls& controls);
    double renderLeftChainAvx2(double x, const FrameControls& controls);
#endif
    ChannelPair renderStereoChainsBaseline(ChannelPair x, const FrameControls& controls);
    double renderLeftChainBaseline(double x, const FrameControls& controls);
    using StereoChains = ChannelPair (PluginCore::*)(ChannelPair, const FrameControls&);
    using LeftChain = double (PluginCore::*)(double, const FrameControls&);
    static constexpr VectorForm widestChainForm = vectorforms::widestFourDoubleForm;
    static StereoChains stereoChainsFor(VectorForm form);
    static LeftChain leftChainFor(VectorForm form);
    template <class Lanes> auto runChain(typename Lanes::Value x, const FrameControls& controls, Lanes lanes);
    template <int Stage, class Lanes> auto runTubeStage(typename Lanes::Value y, const FrameControls& controls,
                                                        Lanes lanes);
    template <class Lanes> auto runToneAndSecondStage(typename Lanes::Value y, const FrameControls& controls,
                                                      Lanes lanes);
    template <class Lanes> auto runCabinet(typename Lanes::Value y, const FrameControls& controls, Lanes lanes);
    template <class Lanes> void prepareImpulsePiece(const FrameControls& controls, int piece);

    int32_t wholeHertzRate = 44100;
    // The transfer curves, before the channels whose shapers point at them.
    std::array<double, curves::preampPointCount> tableT1 {};
    std::array<double, curves::preampPointCount> tableT2 {};
    std::array<double, curves::powerAmpPointCount> tableT3 {};
    ChainDsp chain;
    std::array<ChannelDsp, 2> channels;
    VectorForm chainForm = vectorforms::formToRun(widestChainForm);
    StereoChains renderStereoChains = stereoChainsFor(chainForm);
    LeftChain renderLeftChain = leftChainFor(chainForm);

    // Cutoff of the low-pass in circuit with each preamp stage's grid conduction.
    static constexpr double preStageCutoffHz = 3750.0;

    bool hostEventsInBuffer = true;  // set by beforeBuffer: the buffer's MIDI queue holds host events
    int32_t syncPeriod = 4;
    int32_t bufferCounter = 0;
    uint32_t savedFloatingPointMode = 0;  // the audio thread's control word (MXCSR, FPCR) outside processing

    double inputScale = 1.43;  // after the input filter, with the trim
    double gainScale = 1.43;   // after the gain filter

    std::array<ChannelCaches, 2> caches;
    int32_t lastGuitarType = 0;

    double trebleWeight = 9.0;   // tone-stack mix of the two filter branches
    double bassMidWeight = 6.0;

    ImpulseResponseStage impulseResponses;

    std::array<int32_t, 2> lastTones = {0, 0};
    // Stage 1 L, stage 1 R, stage 2 L, stage 2 R, power amp L, power amp R.
    std::array<double, 6> lastGridCutoffs = {5.0, 5.0, 5.0, 5.0, 5.0, 5.0};

};

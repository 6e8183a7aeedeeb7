/*
 * Runs a plug-in's processing on a thread of its own so the thread tests can work on the same
 * instance at the same time. The constructor starts the thread at once. Each pass of the loop
 * fills the driver's stereo input, queues parameter points and processes one 256-sample block,
 * then notes whether the call returned kResultOk and whether every output sample was finite. The
 * results sit in atomics, so another thread can read them while the loop runs. stop, which the
 * destructor also calls, sets the flag and joins. programStates builds a fresh instance for each
 * program name, selects that program and collects its saved state.
 */
#pragma once
// Test helper for the thread tests: the host's audio thread, processing blocks of a plucked
// tone with automation points in every block (volume, gain and bass sweeps, stage order, tone,
// impulse-response mode and conduction switched now and then, the bypass and a MIDI controller)
// until told to stop; and the states of factory programs, saved from fresh instances.
#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/processdriver.h"

#include "tests/support/keptproductmodule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace producttest {

constexpr int kAutomatedBlock = 256;

class AutomatedAudioThread
{
public:
    // thread is the last member declared, so it starts only after driver and the atomics are
    // initialised. If it were declared earlier, run could read flags that are not set yet.
    explicit AutomatedAudioThread(vst3host::ProcessDriver& driver) : driver(driver), thread([this] { run(); }) {}
    ~AutomatedAudioThread() { stop(); }

    // Safe to call twice. After the first join the thread is no longer joinable, so the
    // destructor's call does nothing.
    void stop()
    {
        stopping.store(true);
        if (thread.joinable())
            thread.join();
    }
    long blocks() const { return blockCount.load(); }
    bool finite() const { return allFinite.load(); }
    bool answered() const { return allAnswered.load(); }

private:
    static constexpr Steinberg::Vst::ParamID kVolume = 0;
    static constexpr Steinberg::Vst::ParamID kBass = 1;
    static constexpr Steinberg::Vst::ParamID kGain = 4;
    static constexpr Steinberg::Vst::ParamID kStageOrder = 5;
    static constexpr Steinberg::Vst::ParamID kFirstStageConduction = 10;
    static constexpr Steinberg::Vst::ParamID kToneLeft = 101;
    static constexpr Steinberg::Vst::ParamID kToneMode = 104;
    static constexpr Steinberg::Vst::ParamID kTonalMods = 105;
    static constexpr Steinberg::Vst::ParamID kBypass = 0x20000;
    static constexpr Steinberg::Vst::ParamID kModulationWheel = 1001;
    static constexpr int kBlock = kAutomatedBlock;

    void run()
    {
        long block = 0;
        while (!stopping.load()) {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < kBlock; ++i) {
                    // Time in seconds at 48 kHz. For example, block 1, sample 0 gives 256/48000,
                    // about 0.0053 s.
                    const double t = double(block * kBlock + i) / 48000.0;
                    // A 110 Hz sine with peak 0.5 whose decay envelope starts over every 0.4 s,
                    // like a repeated pluck. Both channels get the same samples.
                    driver.inputChannel(0, c)[i] =
                        static_cast<float>(0.5 * std::exp(-3.0 * std::fmod(t, 0.4)) * std::sin(2.0 * M_PI * 110.0 * t));
                }
            // Moves slowly between 0 and 1 as the block count grows.
            const double sweep = 0.5 + 0.5 * std::sin(0.05 * double(block));
            vst3host::ParameterChanges& changes = driver.inputChanges();
            changes.add(kVolume, 0, 0.3 + 0.4 * sweep);
            // A second volume point at mid-block, sample 128, so each block carries a change
            // partway through.
            changes.add(kVolume, kBlock / 2, 0.35 + 0.4 * sweep);
            changes.add(kGain, 17, sweep);
            changes.add(kBass, 100, 1.0 - sweep);
            changes.add(kModulationWheel, 3, sweep);
            if (block % 16 == 0) {
                // Every 16 blocks, a value that steps through four positions of 1/3 each. For
                // example, block 32 gives 32/16%4 = 2, so the value is 2/3.
                changes.add(kStageOrder, 0, double(block / 16 % 4) / 3.0);
                changes.add(kToneMode, 0, double(block / 16 % 5) / 4.0);
                changes.add(kTonalMods, 0, 1.0);
                changes.add(kToneLeft, 5, double(block / 16 % 27) / 26.0);
                changes.add(kFirstStageConduction, 9, double(block / 16 % 2));
            }
            if (block % 64 == 0)
                changes.add(kBypass, 0, block % 128 == 0 ? 1.0 : 0.0);
            allAnswered.store(allAnswered.load() && driver.process(kBlock) == Steinberg::kResultOk);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < kBlock; ++i)
                    if (!std::isfinite(driver.outputChannel(0, c)[i]))
                        allFinite.store(false);
            // Published only after the block's checks, so a reader that sees n blocks sees their
            // results too.
            blockCount.store(++block);
        }
    }

    vst3host::ProcessDriver& driver;
    std::atomic<bool> stopping{false};
    std::atomic<long> blockCount{0};
    std::atomic<bool> allFinite{true};
    std::atomic<bool> allAnswered{true};
    std::thread thread;
};

inline std::vector<std::vector<char>> programStates(const std::vector<std::string>& programs)
{
    std::vector<std::vector<char>> states;
    for (const std::string& program : programs) {
        std::string error;
        // Each program starts from a fresh instance, so no state carries over from the program
        // before it.
        auto source = vst3host::PluginInstance::create(keptProductModule(), error);
        EXPECT_TRUE(source) << error;
        EXPECT_EQ(source->selectProgram(program), Steinberg::kResultTrue) << program;
        states.push_back(source->saveState());
    }
    return states;
}

} // namespace producttest

#pragma once
// Test helper: a host's audio thread for an instance of the built bundle. It runs the plug-in in
// blocks of 256 frames of a steady tone for as long as it lives, one block every `period` (or
// back to back), so that what the UI sends reaches the plug-in and the plug-in's reports reach
// the host. whilePaused runs what LV2 keeps apart from run (a state or a preset restored) with
// the thread held between two blocks, as hosts hold processing for it (Carla locks it, jalv
// pauses its thread).
#include "tools/lv2host/instance.h"

#include "lv2/portmap.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace lv2test {

class AudioThread {
public:
    explicit AudioThread(lv2host::Instance& instance, std::chrono::microseconds period = {}) : plugin(instance)
    {
        for (uint32_t c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < frames; ++i)
                in[c][i] = 0.3f * static_cast<float>(std::sin(0.02 * i + c));
            plugin.connectPort(lv2shell::port::inputLeft + c, in[c].data());
            plugin.connectPort(lv2shell::port::outputLeft + c, out[c].data());
        }
        plugin.connectPort(lv2shell::port::sideChainLeft, nullptr);
        plugin.connectPort(lv2shell::port::sideChainRight, nullptr);
        plugin.activate();
        thread = std::thread([this, period] {
            while (running.load()) {
                {
                    const std::lock_guard<std::mutex> block(runLock);
                    plugin.run(frames);
                }
                if (period.count() > 0)
                    std::this_thread::sleep_for(period);  // the cadence of a host's blocks
            }
        });
    }
    ~AudioThread()
    {
        running = false;
        thread.join();
        plugin.deactivate();
    }
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    template <typename Action>
    void whilePaused(Action&& action)
    {
        const std::lock_guard<std::mutex> held(runLock);
        action();
    }

private:
    static constexpr uint32_t frames = 256;
    lv2host::Instance& plugin;
    std::vector<float> in[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::mutex runLock;  // the host's hold on processing
    std::atomic<bool> running{true};
    std::thread thread;
};

} // namespace lv2test

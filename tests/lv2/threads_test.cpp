// A host saves the state while its audio thread runs the plug-in (LV2 lets save run beside
// run): nothing the two touch together is torn. CI runs this in the ThreadSanitizer build.
#include "lv2bundle.h"

#include "lv2/portmap.h"

#include <atomic>
#include <cmath>
#include <thread>

TEST(Lv2Threads, SavingWhileTheAudioThreadRuns)
{
    constexpr uint32_t frames = 256;
    auto instance = lv2test::newInstance();
    std::vector<float> in[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    for (uint32_t c = 0; c < 2; ++c) {
        for (uint32_t i = 0; i < frames; ++i)
            in[c][i] = 0.3f * static_cast<float>(std::sin(0.02 * i + c));
        instance->connectPort(lv2shell::port::inputLeft + c, in[c].data());
        instance->connectPort(lv2shell::port::outputLeft + c, out[c].data());
    }
    instance->connectPort(lv2shell::port::sideChainLeft, nullptr);
    instance->connectPort(lv2shell::port::sideChainRight, nullptr);
    instance->activate();

    std::atomic<bool> running{true};
    std::thread audio([&] {
        while (running.load())
            instance->run(frames);
    });
    std::string first;
    for (int save = 0; save < 50; ++save) {
        const std::string state = instance->saveState();
        if (first.empty())
            first = state;
        EXPECT_EQ(state, first);
    }
    running = false;
    audio.join();
    instance->deactivate();
}

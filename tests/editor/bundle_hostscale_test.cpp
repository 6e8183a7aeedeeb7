// Real hosts' ways of telling the built bundle's editor their scale, as measured with the hosts
// themselves and played by the harness (editorhabits.h), each on a desktop of the test's own at
// 96 and at 192 dpi: the editor matches the host's own user interface, or the desktop where the
// host's plug-in windows have no scale of their own (Carla). Ardour tells its own scale through
// PreSonus's IPlugInViewScaling before its first getSize; JUCE 7 inside Carla 2.5 tells 1,
// which says nothing. A host that asks the size only after attaching finds the desktop read
// as the editor opens. Skipped when no X server of the test's own can start.
#include "tools/vst3host/editorhabits.h"
#include "tools/vst3host/hosthabits.h"

#include <gtest/gtest.h>

#include "support/bundlescalefixture.h"  // after gtest (Xlib's macros)

#include <string>

using namespace Steinberg;
using namespace editortest;

namespace {

using BundleHostScaleTest = BundleScaleFixture;

struct HostCase
{
    const char* host;
    std::string name;  // what it gives as IHostApplication
    vst3host::EditorOptions options;
    Size at96Dpi, at192Dpi;
    // The first getSize, before attached, already answers the size the editor ends at, so the
    // host makes room for it once: one resizeView, of that size.
    bool sizedBeforeAttach = true;
};

vst3host::EditorOptions bitwig(float scale)
{
    return {.contentScales = {scale}, .contentScaleMoment = vst3host::ContentScaleMoment::afterAttach};
}

TEST_F(BundleHostScaleTest, EachHostsEditorMatchesTheHostsOwnScaleOrTheDesktop)
{
    if (!makeDesktop())
        GTEST_SKIP() << "Xvfb could not start";
    const HostCase hosts[] = {
        {"a JUCE host at 1", "juce-host", vst3host::juce7Editor(1.f), kAt1, kAt1},
        {"a JUCE host at 2", "juce-host", vst3host::juce7Editor(2.f), kAt2, kAt2},
        {"Bitwig at 1", "Bitwig Studio", bitwig(1.f), kAt1, kAt1, false},
        {"Bitwig at 2", "Bitwig Studio", bitwig(2.f), kAt2, kAt2, false},
        {"Ardour 7 at 100 %", vst3host::kArdourHostName, vst3host::ardour7Editor(1.f), kAt1, kAt1},
        {"Ardour 7 at 200 %", vst3host::kArdourHostName, vst3host::ardour7Editor(2.f), kAt2, kAt2},
        {"Carla 2.5.10", vst3host::kCarla25HostName, vst3host::carla25Editor(), kAt1, kAt2},
        {"Carla's main branch, which tells none", "Carla", {}, kAt1, kAt2},
        {"a host that tells none", "morlix-host", {}, kAt1, kAt2},
    };
    for (const int dotsPerInch : {96, 192}) {
        ASSERT_TRUE(setDesktopDotsPerInch(dotsPerInch));
        for (const HostCase& host : hosts) {
            const std::string trace = std::string(host.host) + " on a " + std::to_string(dotsPerInch) + "-dpi desktop";
            SCOPED_TRACE(trace);
            vst3host::HostHabits habits;
            habits.name = host.name;
            instance = makeInstance(habits);
            ASSERT_TRUE(open(host.options));
            const Size expected = dotsPerInch == 96 ? host.at96Dpi : host.at192Dpi;
            EXPECT_EQ(viewSize(), expected);
            EXPECT_EQ(windowSize(), expected);
            ASSERT_FALSE(session->resizeRequests().empty());
            EXPECT_EQ(sizeOf(session->resizeRequests().back()), expected);
            if (host.sizedBeforeAttach) {
                EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), expected);
                EXPECT_EQ(session->resizeRequests().size(), 1u);
            }
            expectDrawnAt(expected == kAt1 ? 1.0 : 2.0, 0, "bundle_hostscale_" + std::to_string(dotsPerInch) + ".png");
            session.reset();
            instance.reset();
        }
    }
}

TEST_F(BundleHostScaleTest, AHostThatAsksTheSizeOnlyAfterAttachingFindsTheDesktopReadAsTheEditorOpens)
{
    // The host attaches the view to a window of its own first and only then asks getSize and
    // sizes its window (Ardour 7 asks getSize again after attached): no getSize has read the
    // desktop before attached.
    if (!makeDesktop())
        GTEST_SKIP() << "Xvfb could not start";
    ASSERT_TRUE(setDesktopDotsPerInch(192));
    ASSERT_TRUE(open({.sizeWindowBeforeAttach = false}));
    EXPECT_EQ(viewSize(), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    expectDrawnAt(2.0, 0, "bundle_hostscale_sized_after_attach_192dpi.png");
}

} // namespace

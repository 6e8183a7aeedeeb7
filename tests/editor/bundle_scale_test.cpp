// The built bundle's editor on HiDPI screens, opened by the host harness with the habits hosts
// have with the screen's scale: JUCE-based hosts tell 1 and then their scale before attached,
// that scale again once attached, and whenever it changes, then size their window from
// getSize; Bitwig tells it after attached; some hosts send 1 first and the real factor later;
// hosts that tell none leave it to the desktop (Xft.dpi). Sizes, the window's pixels and input
// in the window are checked at each scale; a new factor while open keeps the "Scale GUI" step
// and is drawn at once. Real hosts' sequences on desktops of both resolutions are in
// bundle_hostscale_test.cpp. Skipped without an X display.
#include "tools/vst3host/editorhabits.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

#include "support/bundlescalefixture.h"  // after gtest (Xlib's macros)

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace editortest;

namespace {

constexpr Vst::ParamID kVolume = 0;
constexpr Vst::ParamID kPage = 39;
constexpr Vst::ParamID kScaleGui = 131077;

using BundleScaleTest = BundleScaleFixture;

TEST_F(BundleScaleTest, JucesHabitFactorBeforeAttachedThenChangedWhileOpen)
{
    // JUCE tells 1 as it makes its window, the host's scale next, and the same scale twice once
    // attached, reading the size each time: the editor opens at the size the host made room
    // for, and the factor told again changes nothing.
    if (!open(vst3host::juce7Editor(2.f)))
        GTEST_SKIP() << "no X display";
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    EXPECT_EQ(viewSize(), kAt2);
    ASSERT_EQ(session->resizeRequests().size(), 1u);
    EXPECT_EQ(sizeOf(session->resizeRequests()[0]), kAt2);
    expectDrawnAt(2.0, 0, "bundle_scale_juce_2x.png");

    expectRescaledTo(1.f, kAt1);
    expectDrawnAt(1.0, 0, "bundle_scale_juce_1x.png");
    expectRescaledTo(2.f, kAt2);
    expectRescaledTo(1.5f, kAt15);
    expectDrawnAt(1.5, 0, "bundle_scale_juce_1_5x.png");
}

TEST_F(BundleScaleTest, AtTwiceTheScaleAClickSelectsTheTabAndADragMovesTheKnobUnderIt)
{
    if (!open({.contentScales = {2.f}}))
        GTEST_SKIP() << "no X display";
    input().click(tabCentreX(10) * 2, kTabY * 2);  // "Options"
    session->runFor(std::chrono::milliseconds(250));
    EXPECT_EQ(instance->plainValue(kPage), 10);
    expectDrawnAt(2.0, 10, "bundle_scale_options_2x.png");

    input().click(tabCentreX(0) * 2, kTabY * 2);
    session->runFor(std::chrono::milliseconds(250));
    ASSERT_EQ(instance->plainValue(kPage), 0);
    // The Volume knob of the main page: at 100 % 60 pixels left is -0.3 (200 pixels for the
    // whole range); at 200 % the same stretch of the drawn knob is 120 pixels.
    const double volumeBefore = instance->normalizedValue(kVolume);
    testsupport::SentInput mouse = input();
    mouse.press(712 * 2, 318 * 2);
    mouse.drag(682 * 2, 318 * 2);
    mouse.drag(652 * 2, 318 * 2);
    mouse.release(652 * 2, 318 * 2);
    session->runFor(std::chrono::milliseconds(300));
    EXPECT_NEAR(instance->normalizedValue(kVolume), volumeBefore - 0.3, 0.02);
}

TEST_F(BundleScaleTest, BitwigsHabitFactorAfterAttached)
{
    if (!open({.contentScales = {2.f}, .contentScaleMoment = vst3host::ContentScaleMoment::afterAttach}))
        GTEST_SKIP() << "no X display";
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt1);
    const std::vector<ViewRect> requests = session->resizeRequests();
    ASSERT_EQ(requests.size(), 2u) << "the opening size, then one request for the scaled size";
    EXPECT_EQ(sizeOf(requests[0]), kAt1);
    EXPECT_EQ(sizeOf(requests[1]), kAt2);
    ASSERT_FALSE(session->onSizeCalls().empty());
    EXPECT_EQ(sizeOf(session->onSizeCalls().back()), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    EXPECT_EQ(viewSize(), kAt2);
    expectDrawnAt(2.0, 0, "bundle_scale_bitwig_2x.png");
}

TEST_F(BundleScaleTest, AHostThatSendsOneFirstAndTheRealFactorLater)
{
    if (!open({.contentScales = {1.f}}))
        GTEST_SKIP() << "no X display";
    EXPECT_EQ(windowSize(), kAt1);
    expectRescaledTo(2.f, kAt2);
    expectDrawnAt(2.0, 0, "bundle_scale_late_2x.png");
}

TEST_F(BundleScaleTest, FactorsThatAreNoScreensAreRefusedAndChangeNothing)
{
    const float refused[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             100.f, 0.49f, 4.01f};
    // Before attached: the size the host reads stays.
    IPlugView* view = instance->controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    IPlugViewContentScaleSupport* scaling = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)), kResultOk);
    ViewRect size;
    for (const float factor : refused) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kInvalidArgument);
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ(sizeOf(size), kAt1);
    }
    EXPECT_EQ(scaling->setContentScaleFactor(4.f), kResultTrue) << "the largest usable factor";
    EXPECT_EQ(scaling->setContentScaleFactor(0.5f), kResultTrue) << "the smallest";
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(sizeOf(size), (Size{445, 262}));
    EXPECT_EQ(scaling->setContentScaleFactor(1.f), kResultTrue);
    scaling->release();
    view->release();

    // While open: no request, no new size.
    if (!open())
        GTEST_SKIP() << "no X display";
    const std::size_t requests = session->resizeRequests().size();
    for (const float factor : refused) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(session->setContentScale(factor), kInvalidArgument);
        EXPECT_EQ(session->resizeRequests().size(), requests);
        EXPECT_EQ(viewSize(), kAt1);
        EXPECT_EQ(windowSize(), kAt1);
    }
}

TEST_F(BundleScaleTest, TheFactorBelongsToTheScreenNotTheSound)
{
    if (!open())
        GTEST_SKIP() << "no X display";
    const std::vector<char> stateBefore = instance->saveState();
    const int32 parameterCount = instance->controller()->getParameterCount();
    instance->handler().clear();
    expectRescaledTo(2.f, kAt2);
    EXPECT_TRUE(instance->handler().edits().empty()) << "not reported as an edit";
    EXPECT_EQ(instance->controller()->getParameterCount(), parameterCount) << "not a parameter";
    EXPECT_EQ(instance->saveState(), stateBefore) << "not stored in the state";

    // Every later open of this instance's editor, on this view or a new one, takes it.
    session.reset();
    ASSERT_TRUE(open());
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    expectDrawnAt(2.0, 0, "bundle_scale_reopened_2x.png");
}

TEST_F(BundleScaleTest, WithoutAHostFactorTheDesktopsXftDpiChooses)
{
    desktop = std::make_unique<testsupport::PrivateXServer>();
    if (!desktop->running())
        GTEST_SKIP() << "Xvfb could not start";

    // A desktop at 200 %: a host that tells nothing (Carla's main branch) opens the editor at twice
    // the size, sized so from its first getSize.
    ASSERT_TRUE(desktop->setResources("Xft.dpi:\t192\nXft.antialias:\t1\n"));
    ASSERT_TRUE(open());
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    EXPECT_EQ(viewSize(), kAt2);
    expectDrawnAt(2.0, 0, "bundle_scale_desktop_192dpi.png");

    // While that editor is open the desktop goes back to 96 dpi: a second instance's editor
    // reads the resource afresh on the connection the first one holds.
    ASSERT_TRUE(desktop->setResources("Xft.dpi:\t96\n"));
    {
        std::string error;
        auto other = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        ASSERT_TRUE(other) << error;
        auto otherEditor = vst3host::EditorSession::open(*other, error, {.x = 100, .y = 100});
        ASSERT_TRUE(otherEditor) << error;
        EXPECT_EQ(sizeOf(otherEditor->sizeBeforeAttach()), kAt1);
        EXPECT_EQ((Size{otherEditor->window().width(), otherEditor->window().height()}), kAt1);
    }

    // A factor the host gives replaces the desktop's.
    expectRescaledTo(1.f, kAt1);
    session.reset();

    // No such resource at all: 100 %.
    ASSERT_TRUE(desktop->setResources(std::nullopt));
    instance.reset();
    SetUp();  // a fresh instance: no host factor remembered
    ASSERT_TRUE(open());
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt1);
    EXPECT_EQ(windowSize(), kAt1);
}

TEST_F(BundleScaleTest, ANewFactorWhileOpenKeepsTheScaleGuiStep)
{
    // The zoom is the user's step times the screen's factor, whichever of the two changes last.
    const struct
    {
        int step;  // "Scale GUI" index
        Size opening, atTwice, atOneAndAHalf;
    } cases[] = {
        {4, {1112, 656}, {2225, 1312}, {1668, 984}},  // 125 %
        {0, {578, 341}, {1156, 682}, {867, 511}},     // 65 % (0.6499999761581421)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_EQ(instance->setParameterPlain(kScaleGui, c.step), kResultTrue);
        if (!open({.contentScales = {1.f}}))
            GTEST_SKIP() << "no X display";
        EXPECT_EQ(viewSize(), c.opening);
        expectRescaledTo(2.f, c.atTwice);
        if (c.step == 4)
            expectDrawnAt(2.5, 0, "bundle_scale_large_at_2x.png");
        expectRescaledTo(1.5f, c.atOneAndAHalf);
        expectRescaledTo(1.f, c.opening);
        session.reset();
    }
}

TEST_F(BundleScaleTest, ANewFactorWhileOpenIsDrawnBeforeTheHostTurnsItsLoopAgain)
{
    if (!open({.contentScales = {1.f}}))
        GTEST_SKIP() << "no X display";
    expectDrawnAt(1.0, 0, "bundle_scale_before_change.png");
    expectRescaledTo(2.f, kAt2);
    // The host's loop is not turned from here on: no timer fires and no X event reaches the
    // editor, so what the window shows was drawn inside setContentScaleFactor. The X server
    // takes a moment to handle what the plug-in sent on its own connection: read until the
    // editor shows, or give up.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int undrawn = 0;
    int wrong = 0;
    do {
        const Image shown(capture("bundle_scale_drawn_at_once_2x.png", std::chrono::milliseconds(0)));
        ASSERT_EQ((Size{shown.width(), shown.height()}), kAt2);
        undrawn = undrawnEdgePixels(shown, 2.0);
        wrong = wrongTabs(shown, 2.0, 0);
        if (undrawn == 0 && wrong == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < giveUp);
    EXPECT_EQ(undrawn, 0) << "drawn across the whole window";
    EXPECT_EQ(wrong, 0) << "the page selector at its place and colours";
}

} // namespace

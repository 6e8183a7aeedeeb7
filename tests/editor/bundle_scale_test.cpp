// The built bundle's editor on HiDPI screens, opened by the host harness with the habits hosts
// have with the screen's scale: JUCE-based hosts tell it after setFrame, before attached, and
// again whenever it changes, then size their window from getSize; Bitwig tells it after
// attached; some hosts send 1 first and the real factor later; Ardour, Carla and others never
// tell one, and the editor takes the desktop's (Xft.dpi). Sizes, the window's pixels and input
// in the window are checked at each scale. Skipped without an X display.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/plugininstance.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

#include "support/editorwindowimage.h"
#include "tests/support/keptproductmodule.h"
#include "tests/support/privatexserver.h"  // after gtest (Xlib's macros)
#include "support/editorsessiontools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace editortest;

namespace {

constexpr Vst::ParamID kVolume = 0;
constexpr Vst::ParamID kPage = 39;
constexpr uint32_t kHostWindowBackground = 0x000000;

struct Size
{
    int width, height;
    bool operator==(const Size&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Size& s)
{
    return out << s.width << " x " << s.height;
}
Size sizeOf(const ViewRect& r)
{
    return {r.getWidth(), r.getHeight()};
}

constexpr Size kAt1{890, 525};
constexpr Size kAt2{1780, 1050};
constexpr Size kAt15{1335, 787};  // 787.5 truncated

// Pixels along the edges of the part of the window the editor covers wholly at `zoom` that
// show the host window's black background: none when the editor is drawn across the whole
// window.
int undrawnEdgePixels(const Image& image, double zoom)
{
    int count = 0;
    const int w = std::min(image.width(), static_cast<int>(std::floor(890 * zoom)));
    const int h = std::min(image.height(), static_cast<int>(std::floor(525 * zoom)));
    for (int x = 0; x < w; ++x)
        count += (image.at(x, 0) == kHostWindowBackground) + (image.at(x, h - 1) == kHostWindowBackground);
    for (int y = 0; y < h; ++y)
        count += (image.at(0, y) == kHostWindowBackground) + (image.at(w - 1, y) == kHostWindowBackground);
    return count;
}

class BundleScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        instance = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        ASSERT_TRUE(instance) << error;
    }
    void TearDown() override
    {
        session.reset();
        instance.reset();
        desktop.reset();  // the private server, if any, goes after every connection to it
    }
    // The editor in a host window; false (the test skips) without an X display.
    bool open(const vst3host::EditorOptions& options = {})
    {
        std::string error;
        session = vst3host::EditorSession::open(*instance, error, options);
        if (!session && error.rfind("no X display", 0) == 0)
            return false;
        EXPECT_TRUE(session) << error;
        if (session)
            session->runFor(std::chrono::milliseconds(150));
        return session != nullptr;
    }
    Size viewSize() const
    {
        ViewRect size;
        EXPECT_EQ(session->view()->getSize(&size), kResultOk);
        return sizeOf(size);
    }
    Size windowSize() const { return {session->window().width(), session->window().height()}; }
    std::string capture(const std::string& name) { return editortest::captureWindow(*session, name); }
    testsupport::SentInput input() const { return editortest::inputTo(*session); }
    // The host changes the factor while the editor is open: exactly one request for the new
    // size, answered by the host, and view, window and request agree.
    void expectRescaledTo(float factor, Size expected)
    {
        SCOPED_TRACE(factor);
        const std::size_t requestsBefore = session->resizeRequests().size();
        const std::size_t onSizeBefore = session->onSizeCalls().size();
        EXPECT_EQ(session->setContentScale(factor), kResultOk);
        ASSERT_EQ(session->resizeRequests().size(), requestsBefore + 1) << "one resizeView, and no fight";
        EXPECT_EQ(sizeOf(session->resizeRequests().back()), expected);
        ASSERT_EQ(session->onSizeCalls().size(), onSizeBefore + 1);
        EXPECT_EQ(sizeOf(session->onSizeCalls().back()), expected);
        EXPECT_EQ(viewSize(), expected);
        EXPECT_EQ(windowSize(), expected);
    }
    // The editor fills its window, and the page selector shows `page` chosen, at `zoom`.
    void expectDrawnAt(double zoom, int page, const std::string& name)
    {
        SCOPED_TRACE(name);
        const Image shown(capture(name));
        ASSERT_EQ((Size{shown.width(), shown.height()}), windowSize());
        EXPECT_EQ(undrawnEdgePixels(shown, zoom), 0) << "drawn across the whole window";
        for (int tab = 0; tab < kPageCount; ++tab)
            EXPECT_EQ(shown.at(static_cast<int>(tabCentreX(tab) * zoom), static_cast<int>(kTabColourY * zoom)),
                      tab == page ? kChosenTab : kOtherTab)
                << "tab " << tab;
    }

    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
    std::unique_ptr<testsupport::PrivateXServer> desktop;  // a desktop of the test's own
};

TEST_F(BundleScaleTest, JucesHabitFactorBeforeAttachedThenChangedWhileOpen)
{
    // JUCE tells 1 as it makes its window, the host's scale next, and reads the size each time.
    if (!open({.contentScales = {1.f, 2.f}, .contentScaleMoment = vst3host::ContentScaleMoment::beforeAttach}))
        GTEST_SKIP() << "no X display";
    EXPECT_EQ(sizeOf(session->sizeBeforeAttach()), kAt2);
    EXPECT_EQ(windowSize(), kAt2);
    EXPECT_EQ(viewSize(), kAt2);
    for (const ViewRect& asked : session->resizeRequests())
        EXPECT_EQ(sizeOf(asked), kAt2) << "the editor opened at the size the host made room for";
    expectDrawnAt(2.0, 0, "bundle_scale_juce_2x.png");

    // Once attached JUCE tells the same factor again: nothing changes.
    const std::size_t requests = session->resizeRequests().size();
    EXPECT_EQ(session->setContentScale(2.f), kResultOk);
    EXPECT_EQ(session->resizeRequests().size(), requests);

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

    // A desktop at 200 %: a host that tells nothing (Ardour, Carla) opens the editor at twice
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

} // namespace

// The editor of the built bundle, opened by the host harness as Linux hosts open it: an X11
// window (under Xvfb in CI), the host's run loop, the size handshake, XEmbed, the window's
// pixels, automation reaching the open editor, input in the window reaching the host, and
// the habits other hosts have. Input goes straight to the editor's window and pixels are
// read off-screen, so the tests depend on no screen size. Skipped without an X display.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "support/editorwindowimage.h"
#include "tests/support/builtprogram.h"
#include "tests/support/keptproductmodule.h"
#include "support/editorsessiontools.h"  // after gtest (Xlib's macros)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

using namespace Steinberg;

namespace {

constexpr Vst::ParamID kVolume = 0;
constexpr Vst::ParamID kPage = 39;
constexpr Vst::ParamID kScaleGui = 131077;

using editortest::differingPixels;
using editortest::Image;
using editortest::kChosenTab;
using editortest::kOtherTab;
using editortest::kPageCount;
using editortest::kTabColourY;
using editortest::kTabY;
using editortest::tabCentreX;

class BundleEditorTest : public ::testing::Test
{
protected:
    // The editor in a host window with the given habits; skips the test without an X display.
    void open(const vst3host::EditorOptions& options = {})
    {
        std::string error;
        if (!instance) {
            instance = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
            ASSERT_TRUE(instance) << error;
        }
        session = vst3host::EditorSession::open(*instance, error, options);
        if (!session && error.rfind("no X display", 0) == 0)
            GTEST_SKIP() << error;
        ASSERT_TRUE(session) << error;
        session->runFor(std::chrono::milliseconds(150));
    }
    void TearDown() override
    {
        session.reset();
        instance.reset();
    }
    std::string capture(const std::string& name) { return editortest::captureWindow(*session, name); }
    testsupport::SentInput input() const { return editortest::inputTo(*session); }
    Steinberg::ViewRect viewSize() const
    {
        ViewRect size;
        EXPECT_EQ(session->view()->getSize(&size), kResultOk);
        return size;
    }
    // Options page, "GUI Size" menu, one entry down: the next larger scale. `zoom` is the
    // scale the editor shows now.
    void chooseNextLargerScale(double zoom)
    {
        testsupport::SentInput keys = input();
        keys.click(static_cast<int>(tabCentreX(10) * zoom), static_cast<int>(kTabY * zoom));  // Options
        session->runFor(std::chrono::milliseconds(200));
        keys.click(static_cast<int>(300 * zoom), static_cast<int>(275 * zoom));  // the menu at (270, 265)
        session->runFor(std::chrono::milliseconds(100));
        keys.key(XK_Down);
        keys.key(XK_Return);
        session->runFor(std::chrono::milliseconds(200));
    }

    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
};

TEST(BundleEditorView, OnlyTheEditorNameGivesAViewAndItEmbedsOnlyInX11)
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
    ASSERT_TRUE(instance) << error;
    for (const char* name : {"Editor", "EDITOR", ""})
        EXPECT_EQ(instance->controller()->createView(name), nullptr) << name;
    IPlugView* view = instance->controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    for (const char* type : {kPlatformTypeHWND, kPlatformTypeNSView, "", "X11EmbedWindowID "})
        EXPECT_EQ(view->isPlatformTypeSupported(type), kInvalidArgument) << type;
    EXPECT_EQ(view->release(), 0u);
}

TEST_F(BundleEditorTest, OpensAtItsSizeShowsTheMainPageAndFollowsThePageParameter)
{
    open();
    if (!session)
        return;
    // The host sized its window from getSize before it attached the view.
    EXPECT_EQ(session->sizeBeforeAttach().getWidth(), 890);
    EXPECT_EQ(session->sizeBeforeAttach().getHeight(), 525);
    EXPECT_EQ(session->window().width(), 890);
    EXPECT_EQ(session->window().height(), 525);
    const std::optional<harness::XEmbedInfo> xembed = session->window().xembedInfo(session->embeddedWindow());
    ASSERT_TRUE(xembed) << "the editor's window speaks XEmbed";
    EXPECT_EQ(xembed->version, 0u);
    EXPECT_TRUE(xembed->mapped());

    ASSERT_EQ(session->resizeRequests().size(), 1u);
    const ViewRect asked = session->resizeRequests()[0];
    EXPECT_EQ(asked.right - asked.left, 890);
    EXPECT_EQ(asked.bottom - asked.top, 525);
    EXPECT_EQ(viewSize().right, 890);
    EXPECT_EQ(viewSize().bottom, 525);

    ViewRect proposed(10, 20, 1000, 700);
    EXPECT_EQ(session->view()->checkSizeConstraint(&proposed), kResultFalse);
    EXPECT_EQ(proposed.left, 10);
    EXPECT_EQ(proposed.right, 890);
    EXPECT_EQ(proposed.bottom, 525);
    EXPECT_EQ(session->view()->canResize(), kResultFalse);
    EXPECT_GE(session->runLoop().timerCount(), 1u) << "the refresh timer runs on the host's loop";
    EXPECT_EQ(session->runLoop().eventHandlerCount(), 1u) << "the plug-in's X connection";

    const Image main(capture("bundle_editor_main.png"));
    ASSERT_EQ(main.width(), 890);
    ASSERT_EQ(main.height(), 525);
    // The page selector under the pages: the chosen segment dark, the others light.
    EXPECT_EQ(main.at(6, 512), kChosenTab) << "MainL chosen";
    EXPECT_EQ(main.at(80, 512), kOtherTab);

    instance->setParameter(kPage, 1.0 / 11);  // the second of twelve segments
    const Image second(capture("bundle_editor_mainr.png"));
    EXPECT_EQ(second.at(6, 512), kOtherTab);
    EXPECT_EQ(second.at(80, 512), kChosenTab) << "MainR chosen";
    EXPECT_GT(differingPixels(main, second, 0, 0, 890, 504), 100) << "another page shows";
}

TEST_F(BundleEditorTest, ScaleChangesResizeTheHostWindowThroughTheHandshake)
{
    open();
    if (!session)
        return;
    const struct
    {
        double zoomBefore;
        int width, height;
    } steps[] = {{1.0, 1112, 656}, {1.25, 1335, 787}};  // "Large", then "Giant"
    for (const auto& step : steps) {
        SCOPED_TRACE(step.width);
        const std::size_t sizesBefore = session->onSizeCalls().size();
        chooseNextLargerScale(step.zoomBefore);
        ASSERT_FALSE(session->resizeRequests().empty());
        EXPECT_EQ(session->resizeRequests().back().getWidth(), step.width);
        EXPECT_EQ(session->resizeRequests().back().getHeight(), step.height);
        // The host resized only because getSize still answered the old size, then said onSize.
        ASSERT_EQ(session->onSizeCalls().size(), sizesBefore + 1);
        EXPECT_EQ(session->onSizeCalls().back().getWidth(), step.width);
        EXPECT_EQ(session->window().width(), step.width);
        EXPECT_EQ(session->window().height(), step.height);
        EXPECT_EQ(viewSize().getWidth(), step.width);
        EXPECT_EQ(viewSize().getHeight(), step.height);
    }
    EXPECT_EQ(instance->plainValue(kScaleGui), 5.0) << "Giant";
    // Wider than many screens: read off-screen all the same.
    const Image giant(capture("bundle_editor_giant.png"));
    ASSERT_EQ(giant.width(), 1335);
    ASSERT_EQ(giant.height(), 787);
    EXPECT_EQ(giant.at(static_cast<int>(tabCentreX(10) * 1.5), 762), kChosenTab) << "the Options tab, at 150 %";
    EXPECT_EQ(giant.at(static_cast<int>(tabCentreX(0) * 1.5), 762), kOtherTab);
}

TEST_F(BundleEditorTest, EveryPageTabSelectsItsOwnPageWhenTheHostKeepsValuesOnTheStepGrid)
{
    open();  // keeps stepped parameters on their grid, as Ardour does
    if (!session)
        return;
    for (int k = kPageCount - 1; k >= 0; --k) {
        SCOPED_TRACE(k);
        input().click(tabCentreX(k), kTabY);
        session->runFor(std::chrono::milliseconds(250));
        ASSERT_FALSE(session->gridEchoes().empty());
        EXPECT_EQ(session->gridEchoes().back().first, kPage);
        EXPECT_DOUBLE_EQ(instance->normalizedValue(kPage), k / 11.0) << "the host sent the page back unchanged";
        EXPECT_EQ(instance->plainValue(kPage), k);
        const Image shown(capture("bundle_editor_tab.png"));
        for (int other = 0; other < kPageCount; ++other)
            EXPECT_EQ(shown.at(tabCentreX(other), kTabColourY), other == k ? kChosenTab : kOtherTab) << other;
    }
}

TEST_F(BundleEditorTest, OtherHostHabitsShowTheSameEditorAndTakeScaleChanges)
{
    open();
    if (!session)
        return;
    const Image reference(capture("bundle_editor_reference.png"));
    session.reset();

    const struct
    {
        const char* name;
        vst3host::EditorOptions options;
    } habits[] = {
        {"getSize asked only after attached", {.sizeWindowBeforeAttach = false}},
        {"window mapped after attached", {.mapWindowBeforeAttach = false}},
        {"onSize never called", {.callOnSize = false}},
        {"no XEmbed", {.requireXEmbed = false}},
    };
    for (const auto& habit : habits) {
        SCOPED_TRACE(habit.name);
        open(habit.options);
        EXPECT_EQ(session->window().width(), 890);
        EXPECT_EQ(session->window().height(), 525);
        const Image shown(capture("bundle_editor_habit.png"));
        ASSERT_EQ(shown.width(), 890);
        EXPECT_EQ(differingPixels(reference, shown, 0, 0, 890, 525), 0);

        chooseNextLargerScale(1.0);
        EXPECT_EQ(session->window().width(), 1112);
        EXPECT_EQ(session->window().height(), 656);
        EXPECT_EQ(viewSize().getWidth(), 1112) << "the view took the size, onSize or not";
        EXPECT_EQ(viewSize().getHeight(), 656);
        const Image large(capture("bundle_editor_habit_large.png"));
        EXPECT_EQ(large.at(static_cast<int>(tabCentreX(10) * 1.25), 635), kChosenTab) << "drawn at 125 %";
        session.reset();
        instance->setParameterPlain(kScaleGui, 3);  // back to "Normal" and the main page
        instance->setParameterPlain(kPage, 0);
    }
}

TEST_F(BundleEditorTest, AHostWindowDestroyedBeforeTheViewIsRemovedEndsNothing)
{
    open();
    if (!session)
        return;
    session->window().destroy();
    session->runFor(std::chrono::milliseconds(200));  // the refresh timer and the X events go on
    session->close();
    // The plug-in opens its editor again as before.
    open();
    const Image again(capture("bundle_editor_again.png"));
    EXPECT_EQ(again.at(6, 512), kChosenTab);
}

TEST_F(BundleEditorTest, AutomationMovesTheOpenKnobAndADragInTheWindowReachesTheHost)
{
    open();
    if (!session)
        return;
    const Image before(capture("bundle_editor_before_automation.png"));
    instance->setParameter(kVolume, 0.95);
    const Image after(capture("bundle_editor_after_automation.png"));
    // The Volume knob of the main page (its group at 675, 275, 75 × 85).
    EXPECT_GT(differingPixels(before, after, 675, 290, 750, 360), 50);
    EXPECT_EQ(differingPixels(before, after, 100, 270, 400, 360), 0) << "the other knobs stay";

    const double volumeBefore = instance->normalizedValue(kVolume);
    instance->handler().clear();
    // Knobs drag linearly (200 pixels for the whole range): 60 pixels left is -0.3.
    testsupport::SentInput mouse = input();
    mouse.press(712, 318);
    mouse.drag(682, 318);
    mouse.drag(652, 318);
    mouse.release(652, 318);
    session->runFor(std::chrono::milliseconds(300));

    EXPECT_NEAR(instance->normalizedValue(kVolume), volumeBefore - 0.3, 0.02);
    bool reported = false;
    for (const auto& edit : instance->handler().edits())
        reported |= edit.kind == vst3host::ComponentHandler::Edit::Perform && edit.id == kVolume;
    EXPECT_TRUE(reported) << "the host heard the edit";
}

TEST(BundleEditorCommand, WritesTheEditorAtGiantScaleWhateverTheScreen)
{
    const std::string png = std::string(EDITOR_TEST_OUTPUT) + "/morlix_host_giant.png";
    std::remove(png.c_str());
    std::vector<std::string> command = testsupport::builtProgramCommand(
        MORLIX_HOST, {PRODUCT_BUNDLE_DIR, "--param-plain", "131077=5", "--param-plain", "39=10", "--editor-png", png});
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "morlix-host died";
    if (WEXITSTATUS(status) != 0 && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const Image giant(png);
    EXPECT_EQ(giant.width(), 1335);
    EXPECT_EQ(giant.height(), 787);
    EXPECT_EQ(giant.at(static_cast<int>(tabCentreX(10) * 1.5), 762), kChosenTab) << "the Options page";
}

} // namespace

namespace {

// The host's event loop: it serves the run loops of every open editor (here each session
// has a loop of its own, as a host may give each frame its own).
void runHost(const std::vector<vst3host::EditorSession*>& open, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        for (vst3host::EditorSession* session : open)
            session->runFor(std::chrono::milliseconds(5));
    }
}

// The Volume knob of the main page (its group at 675, 275, 75 x 85) moves when automation
// sets the value while the editor is open.
bool volumeKnobFollows(vst3host::PluginInstance& instance, vst3host::EditorSession& editor, double value,
                       const std::vector<vst3host::EditorSession*>& open)
{
    const std::string before = std::string(EDITOR_TEST_OUTPUT) + "/bundle_editor_instances_before.png";
    const std::string after = std::string(EDITOR_TEST_OUTPUT) + "/bundle_editor_instances_after.png";
    std::string error;
    EXPECT_TRUE(editor.writePNG(before, error)) << error;
    instance.setParameter(kVolume, value);
    runHost(open, std::chrono::milliseconds(200));
    EXPECT_TRUE(editor.writePNG(after, error)) << error;
    return differingPixels(Image(before), Image(after), 675, 290, 750, 360) > 50;
}

} // namespace

TEST(BundleEditorInstances, TwoInstancesEditorsLiveSideBySideAndOutliveEachOther)
{
    // A host with two amplifiers on two tracks, both editors open, each frame with a run loop
    // of its own that ends with the frame: closing either one (and terminating its instance)
    // leaves the other's timers, drawing and input working. The layer's shared X connection
    // and timers once stayed registered with the first editor's loop after it was gone.
    for (const bool closeFirstOpened : {true, false}) {
        SCOPED_TRACE(closeFirstOpened ? "the first opened closes first" : "the last opened closes first");
        std::string error;
        auto first = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        auto second = vst3host::PluginInstance::create(producttest::keptProductModule(), error);
        ASSERT_TRUE(first && second) << error;
        auto firstEditor = vst3host::EditorSession::open(*first, error);
        if (!firstEditor && error.rfind("no X display", 0) == 0)
            GTEST_SKIP() << error;
        ASSERT_TRUE(firstEditor) << error;
        auto secondEditor = vst3host::EditorSession::open(*second, error, {900, 0});
        ASSERT_TRUE(secondEditor) << error;
        const std::vector<vst3host::EditorSession*> both{firstEditor.get(), secondEditor.get()};
        EXPECT_TRUE(volumeKnobFollows(*first, *firstEditor, 0.9, both));
        EXPECT_TRUE(volumeKnobFollows(*second, *secondEditor, 0.9, both));

        if (!closeFirstOpened) {
            std::swap(first, second);
            std::swap(firstEditor, secondEditor);
        }
        firstEditor.reset();
        first.reset();
        EXPECT_TRUE(volumeKnobFollows(*second, *secondEditor, 0.2, {secondEditor.get()}));
        const double volumeBefore = second->normalizedValue(kVolume);
        testsupport::SentInput mouse(secondEditor->window().display(), secondEditor->embeddedWindow());
        mouse.press(712, 318);
        mouse.drag(742, 318);
        mouse.drag(772, 318);
        mouse.release(772, 318);
        secondEditor->runFor(std::chrono::milliseconds(300));
        EXPECT_NEAR(second->normalizedValue(kVolume), volumeBefore + 0.3, 0.02);
    }
}

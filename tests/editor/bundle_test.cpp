// The editor of the built bundle, opened by the host harness as a Linux host opens it: an X11
// window (under Xvfb in CI), the host's run loop, the view's size requests, the window's
// pixels, automation reaching the open editor and a drag in the window reaching the host.
// Skipped without an X display.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"

#include "tests/support/xdotool.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace Steinberg;

namespace {

constexpr Vst::ParamID kVolume = 0;
constexpr Vst::ParamID kPage = 39;
// ctest runs every test case as a process of its own, next to other programs' windows on
// the same screen: each case puts its window where no other window of the test run goes.
constexpr int kLeftTopSlot[] = {0, 0};
constexpr int kLeftBottomSlot[] = {0, 540};

// Loaded once and never unloaded, as hosts keep modules: unloading would take the text
// libraries the editor brought in along with it, and the leak checker would count their
// process-wide caches as lost.
vst3host::Module& productModule()
{
    static vst3host::Module* module = [] {
        std::string error;
        auto loaded = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
        if (!loaded)
            ADD_FAILURE() << error;
        return loaded.release();
    }();
    return *module;
}

// A PNG read back as 0xRRGGBB pixels.
struct Image
{
    explicit Image(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface); }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    uint32_t at(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
    }
    cairo_surface_t* surface;
};

int differingPixels(const Image& a, const Image& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += a.at(x, y) != b.at(x, y);
    return count;
}

class BundleEditorTest : public ::testing::Test
{
protected:
    // The editor in a host window at (x, y); skips the test without an X display.
    void openAt(const int (&slot)[2])
    {
        std::string error;
        instance = vst3host::PluginInstance::create(productModule(), error);
        ASSERT_TRUE(instance) << error;
        session = vst3host::EditorSession::open(*instance, error, {slot[0], slot[1], "editor"});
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
    std::string capture(const std::string& name)
    {
        const std::string path = std::string(EDITOR_TEST_OUTPUT) + "/" + name;
        std::string error;
        EXPECT_TRUE(session->writePNG(path, error)) << error;
        return path;
    }
    std::string windowId() const { return std::to_string(session->window().id()); }

    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
};

TEST(BundleEditorView, OnlyTheEditorNameGivesAViewAndItEmbedsOnlyInX11)
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(productModule(), error);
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
    openAt(kLeftTopSlot);
    if (!session)
        return;
    ASSERT_EQ(session->resizeRequests().size(), 1u);
    const ViewRect& asked = session->resizeRequests()[0];
    EXPECT_EQ(asked.right - asked.left, 890);
    EXPECT_EQ(asked.bottom - asked.top, 525);
    ViewRect size;
    ASSERT_EQ(session->view()->getSize(&size), kResultOk);
    EXPECT_EQ(size.right, 890);
    EXPECT_EQ(size.bottom, 525);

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
    // The page selector under the pages: the chosen segment dark (#646464), the others light.
    EXPECT_EQ(main.at(6, 512), 0x646464u) << "MainL chosen";
    EXPECT_EQ(main.at(80, 512), 0xc8c8c8u);

    instance->setParameter(kPage, 1.0 / 11);  // the second of twelve segments
    const Image second(capture("bundle_editor_mainr.png"));
    EXPECT_EQ(second.at(6, 512), 0xc8c8c8u);
    EXPECT_EQ(second.at(80, 512), 0x646464u) << "MainR chosen";
    EXPECT_GT(differingPixels(main, second, 0, 0, 890, 504), 100) << "another page shows";
}

TEST_F(BundleEditorTest, AutomationMovesTheOpenKnobAndADragInTheWindowReachesTheHost)
{
    openAt(kLeftBottomSlot);
    if (!session)
        return;
    const Image before(capture("bundle_editor_before_automation.png"));
    instance->setParameter(kVolume, 0.95);
    const Image after(capture("bundle_editor_after_automation.png"));
    // The Volume knob of the main page (its group at 675, 275, 75 × 85).
    EXPECT_GT(differingPixels(before, after, 675, 290, 750, 360), 50);
    EXPECT_EQ(differingPixels(before, after, 100, 270, 400, 360), 0) << "the other knobs stay";

    if (!testsupport::xdotool({"version"}))
        GTEST_SKIP() << "xdotool is not available";
    const double volumeBefore = instance->normalizedValue(kVolume);
    instance->handler().clear();
    // Knobs drag linearly (200 pixels for the whole range): 60 pixels left is -0.3.
    const int x = 712;
    const int y = 318;
    ASSERT_TRUE(testsupport::xdotool({"mousemove", "--window", windowId(), std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(testsupport::xdotool({"mousedown", "1"}));
    ASSERT_TRUE(testsupport::xdotool({"mousemove", "--window", windowId(), std::to_string(x - 60), std::to_string(y)}));
    ASSERT_TRUE(testsupport::xdotool({"mouseup", "1"}));
    session->runFor(std::chrono::milliseconds(300));

    EXPECT_NEAR(instance->normalizedValue(kVolume), volumeBefore - 0.3, 0.02);
    bool reported = false;
    for (const auto& edit : instance->handler().edits())
        reported |= edit.kind == vst3host::ComponentHandler::Edit::Perform && edit.id == kVolume;
    EXPECT_TRUE(reported) << "the host heard the edit";
}

} // namespace

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/platform/x11/pollrunloop.h"
#include "gui/platform/x11/x11connection.h"
#include "support/editorfixture.h"
#include "support/pixels.h"
#include "tests/support/xdotool.h"

using namespace VSTGUI;

namespace {

using testsupport::xdotool;

// A plain top-level window owned by the test, standing in for the host's window, and a
// poll run loop standing in for the host's run loop. The tests run as separate processes
// on one shared server, so each puts its window on a part of the screen of its own.
class X11Test : public guitest::EditorFixture
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            GTEST_SKIP() << "no X display";
        if (!xdotool({"version"}))
            GTEST_SKIP() << "xdotool is not available";
        runLoop = owned(new X11::PollRunLoop);
        X11::RunLoop::init(runLoop.get());
    }
    void TearDown() override
    {
        close();
        if (runLoop)
            X11::RunLoop::exit();
        if (display) {
            if (parent)
                XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    void createParent(int x, int y)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        parent = XCreateWindow(display, DefaultRootWindow(display), x, y, 460, 310, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(display, parent);
        XSync(display, False);
    }
    // The test description's editor in a frame embedded in the parent window.
    void openEmbedded(double scale)
    {
        description = owned(new UIDescription(CResourceDescription("widgets.uidesc")));
        ASSERT_TRUE(description->parse());
        frame = new CFrame(CRect(0, 0, 0, 0), &editor);
        ASSERT_TRUE(frame->open(reinterpret_cast<void*>(parent), PlatformType::kX11EmbedWindowID));
        frame->setSize(300 * scale, 200 * scale);
        frame->setTransform(CGraphicsTransform().scale(scale, scale));
        frame->addView(description->createView("Editor", &controller));
        window = reinterpret_cast<uintptr_t>(frame->getPlatformFrame()->getPlatformRepresentation());
        runLoop->runFor(150);
        frame->idle();
        runLoop->runFor(50);
        controller.clear();
    }
    std::string windowId() const { return std::to_string(window); }
    // The embedded window's pixels as 0xRRGGBB.
    std::vector<uint32_t> windowPixels(int width, int height)
    {
        XSync(display, False);
        XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        XDestroyImage(image);
        return pixels;
    }

    Display* display = nullptr;
    Window parent = 0;
    uintptr_t window = 0;
    SharedPointer<X11::PollRunLoop> runLoop;
};

TEST_F(X11Test, ChildWindowFollowsTheFrameSizeAndSharesOneConnection)
{
    createParent(1400, 0);
    openEmbedded(1.5);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 450);
    EXPECT_EQ(attributes.height, 300);
    Window root = 0, parentOfChild = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &parentOfChild, &children, &count);
    if (children)
        XFree(children);
    EXPECT_EQ(parentOfChild, parent);

    X11::Connection* shared = X11::Connection::current();
    ASSERT_NE(shared, nullptr);
    auto* second = new CFrame(CRect(0, 0, 10, 10), nullptr);
    ASSERT_TRUE(second->open(reinterpret_cast<void*>(parent), PlatformType::kX11EmbedWindowID));
    EXPECT_EQ(X11::Connection::current(), shared);
    second->forget();
    EXPECT_EQ(X11::Connection::current(), shared) << "still open while a frame uses it";
}

TEST_F(X11Test, OpeningInAWindowThatDoesNotExistFailsQuietly)
{
    auto* orphan = new CFrame(CRect(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(orphan->open(reinterpret_cast<void*>(uintptr_t{0x7fffff0}), PlatformType::kX11EmbedWindowID));
    EXPECT_FALSE(orphan->open(nullptr, PlatformType::kX11EmbedWindowID));
    EXPECT_EQ(orphan->getPlatformFrame(), nullptr);
    orphan->forget();
}

TEST_F(X11Test, ClicksAndKeysFromTheServerDriveTheControls)
{
    createParent(1400, 400);
    openEmbedded(1.5);
    auto* knob = find<CAnimKnob>();
    auto* edit = find<CTextEdit>();
    knob->setValue(0.25f);
    // A 50-pixel drag at 150 %: 75 window pixels.
    const CPoint start = at(knob, 32, 32);
    ASSERT_TRUE(xdotool({"mousemove", "--window", windowId(), std::to_string(int(start.x)), std::to_string(int(start.y)),
                         "mousedown", "1", "mousemove", "--window", windowId(), std::to_string(int(start.x) + 75),
                         std::to_string(int(start.y)), "mouseup", "1"}));
    ASSERT_TRUE(runLoop->runUntil([&] { return !knob->isEditing() && knob->getValue() != 0.25f; }, 3000));
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-5);
    EXPECT_EQ(controller.log.front(), "begin 4");
    EXPECT_EQ(controller.log.back(), "end 4");

    // A click into the text field takes the keyboard focus, so typed keys reach it.
    const CPoint field = at(edit, 20, 7);
    ASSERT_TRUE(xdotool({"mousemove", "--window", windowId(), std::to_string(int(field.x)),
                         std::to_string(int(field.y)), "click", "1"}));
    ASSERT_TRUE(runLoop->runUntil([&] { return edit->isEditingText(); }, 3000));
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "0.75"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(runLoop->runUntil([&] { return !edit->isEditingText(); }, 3000));
    EXPECT_EQ(edit->getText(), "0.75");
}

TEST_F(X11Test, WindowShowsExactlyTheHeadlessRender)
{
    createParent(900, 750);
    for (double scale : {1.0, 1.5}) {
        openEmbedded(scale);
        find<CAnimKnob>()->setValue(0.6f);
        frame->idle();
        runLoop->runFor(100);
        const int width = static_cast<int>(300 * scale);
        const int height = static_cast<int>(200 * scale);
        const std::vector<uint32_t> shown = windowPixels(width, height);

        // The same tree in a headless frame.
        guitest::TestEditor headlessEditor;
        guitest::RecordingController headlessController;
        auto* headless = new CFrame(CRect(0, 0, 300 * scale, 200 * scale), &headlessEditor);
        ASSERT_TRUE(headless->open(nullptr, PlatformType::kHeadless));
        headless->setTransform(CGraphicsTransform().scale(scale, scale));
        headless->addView(description->createView("Editor", &headlessController));
        std::vector<CView*> views;
        guitest::collectViews(headless, views);
        for (CView* view : views)
            if (auto* knob = dynamic_cast<CAnimKnob*>(view))
                knob->setValue(0.6f);
        cairo_surface_t* image = HeadlessFrame::of(headless)->snapshot();
        cairo_surface_flush(image);
        const auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if ((argb & 0xffffff) != shown[static_cast<std::size_t>(y * width + x)])
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "scale " << scale;
        headless->forget();
        close();
    }
}

} // namespace

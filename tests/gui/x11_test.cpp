#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <cairo.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/platform/x11/pollrunloop.h"
#include "gui/platform/x11/x11connection.h"
#include "gui/platform/x11/x11errortrap.h"
#include "gui/platform/x11/xembed.h"
#include "support/editorfixture.h"
#include "support/pixels.h"
#include "tests/support/xdotool.h"

using namespace VSTGUI;

namespace {

using testsupport::xdotool;

// A plain top-level window owned by the test, standing in for the host's window, and a
// poll run loop standing in for the host's run loop. The tests run as separate processes
// on one shared server: the window's contents are kept off-screen (Composite), so reading
// them back depends neither on the screen's size nor on other tests' windows; tests that
// move the server's pointer put their window on a part of the screen of their own.
class X11Test : public guitest::EditorFixture
{
protected:
    static constexpr int kParentWidth = 460;
    static constexpr int kParentHeight = 310;

    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            GTEST_SKIP() << "no X display";
        if (!xdotool({"version"}))
            GTEST_SKIP() << "xdotool is not available";
        int eventBase = 0;
        int errorBase = 0;
        if (!XCompositeQueryExtension(display, &eventBase, &errorBase))
            GTEST_SKIP() << "the X server has no Composite extension";
        runLoop = owned(new X11::PollRunLoop);
        X11::RunLoop::init(runLoop.get());
    }
    void TearDown() override
    {
        close();
        if (runLoop)
            X11::RunLoop::exit(runLoop.get());
        if (display) {
            if (parent)
                XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    // The host's window at (x, y), moved left and up as far as needed to lie on the screen.
    // It hears of every window put into it (SubstructureNotify).
    void createParent(int x, int y, bool mapped = true)
    {
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        x = std::max(0, std::min(x, screenWidth - kParentWidth));
        y = std::max(0, std::min(y, screenHeight - kParentHeight));
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = SubstructureNotifyMask;
        parent = XCreateWindow(display, DefaultRootWindow(display), x, y, kParentWidth, kParentHeight, 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask,
                               &attributes);
        XCompositeRedirectWindow(display, parent, CompositeRedirectAutomatic);
        if (mapped)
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
    // The embedded window's pixels as 0xRRGGBB, from the parent's off-screen contents (the
    // embedded window sits at its top left).
    std::vector<uint32_t> windowPixels(int width, int height)
    {
        XSync(display, False);
        const Pixmap contents = XCompositeNameWindowPixmap(display, parent);
        XImage* image = XGetImage(display, contents, 0, 0, width, height, AllPlanes, ZPixmap);
        XFreePixmap(display, contents);
        std::vector<uint32_t> pixels;
        if (!image)
            return pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        XDestroyImage(image);
        return pixels;
    }
    // The same tree rendered by a headless frame, every knob at `knobValue`.
    std::vector<uint32_t> headlessPixels(double scale, float knobValue)
    {
        guitest::TestEditor headlessEditor;
        guitest::RecordingController headlessController;
        auto* headless = new CFrame(CRect(0, 0, 300 * scale, 200 * scale), &headlessEditor);
        EXPECT_TRUE(headless->open(nullptr, PlatformType::kHeadless));
        headless->setTransform(CGraphicsTransform().scale(scale, scale));
        headless->addView(description->createView("Editor", &headlessController));
        std::vector<CView*> views;
        guitest::collectViews(headless, views);
        for (CView* view : views)
            if (auto* knob = dynamic_cast<CAnimKnob*>(view))
                knob->setValue(knobValue);
        cairo_surface_t* image = HeadlessFrame::of(headless)->snapshot();
        cairo_surface_flush(image);
        const auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        const int width = static_cast<int>(300 * scale);
        const int height = static_cast<int>(200 * scale);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff);
        headless->forget();
        return pixels;
    }
    static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        if (a.size() != b.size())
            return static_cast<int>(std::max(a.size(), b.size()));
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            count += a[i] != b[i];
        return count;
    }
    // The next event of the test's own connection that satisfies `wanted`, waiting up to 2 s.
    template <typename Predicate>
    bool nextEvent(XEvent& event, Predicate wanted)
    {
        for (int tries = 0; tries < 200; ++tries) {
            while (XPending(display) > 0) {
                XNextEvent(display, &event);
                if (wanted(event))
                    return true;
            }
            runLoop->runFor(10);
        }
        return false;
    }
    // As the embedder: an _XEMBED message to the frame's window.
    void sendXEmbed(long message, long detail = 0, long data1 = 0)
    {
        X11::XEmbed::send(display, X11::XEmbed::internAtoms(display), window,
                          static_cast<X11::XEmbed::Message>(message), detail, data1);
        XFlush(display);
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
    XRaiseWindow(display, parent);  // the pointer must find this window on top
    XSync(display, False);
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
        const std::vector<uint32_t> shown =
            windowPixels(static_cast<int>(300 * scale), static_cast<int>(200 * scale));
        EXPECT_EQ(differing(shown, headlessPixels(scale, 0.6f)), 0) << "scale " << scale;
        close();
    }
}

TEST_F(X11Test, TheWindowCarriesXEmbedInfoBeforeItEntersTheHostsWindow)
{
    createParent(900, 0);
    openEmbedded(1.0);
    // The host's first sight of the window is its arrival by reparenting, never a creation
    // inside its window that the property might still be missing from.
    XEvent event{};
    ASSERT_TRUE(nextEvent(event, [&](const XEvent& e) {
        return (e.type == CreateNotify && e.xcreatewindow.window == static_cast<Window>(window)) ||
               (e.type == ReparentNotify && e.xreparent.window == static_cast<Window>(window));
    }));
    EXPECT_EQ(event.type, ReparentNotify);

    const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, info, 0, 2, False, info, &type, &format, &count, &remaining, &data),
              Success);
    ASSERT_EQ(type, info);
    ASSERT_EQ(format, 32);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(reinterpret_cast<const long*>(data)[0], 0) << "protocol version";
    EXPECT_EQ(reinterpret_cast<const long*>(data)[1], 1) << "mapped";
    XFree(data);
}

TEST_F(X11Test, XEmbedMessagesAreHeardAndFocusRequestsGoToTheEmbedder)
{
    createParent(900, 0);
    openEmbedded(1.0);
    // Everything an embedder says, and a message of no meaning.
    sendXEmbed(X11::XEmbed::kEmbeddedNotify, 0, static_cast<long>(parent));
    using namespace X11::XEmbed;
    const long others[] = {kWindowActivate, kFocusIn, kModalityOn, kModalityOff, kFocusOut, kWindowDeactivate, 99};
    for (long message : others)
        sendXEmbed(message);
    runLoop->runFor(100);

    // A text field that starts editing asks the embedder for the focus.
    frame->getPlatformFrame()->takeKeyboardFocus();
    const Atom xembed = XInternAtom(display, "_XEMBED", False);
    XEvent event{};
    ASSERT_TRUE(nextEvent(event, [&](const XEvent& e) {
        return e.type == ClientMessage && e.xclient.window == parent && e.xclient.message_type == xembed;
    }));
    EXPECT_EQ(event.xclient.data.l[1], X11::XEmbed::kRequestFocus);

    // ... and the frame still draws.
    find<CAnimKnob>()->setValue(0.6f);
    frame->idle();
    runLoop->runFor(100);
    EXPECT_EQ(differing(windowPixels(300, 200), headlessPixels(1.0, 0.6f)), 0);
}

TEST_F(X11Test, AHostWindowMappedAfterTheFrameOpensShowsTheEditor)
{
    createParent(900, 350, false);
    openEmbedded(1.0);
    find<CAnimKnob>()->setValue(0.6f);
    frame->idle();
    runLoop->runFor(50);
    XMapRaised(display, parent);
    XSync(display, False);
    runLoop->runFor(150);  // the exposure is redrawn
    EXPECT_EQ(differing(windowPixels(300, 200), headlessPixels(1.0, 0.6f)), 0);
}

TEST_F(X11Test, AHostThatDestroysItsWindowFirstEndsNothing)
{
    // Xlib's default error handler ends the process: getting to the end is the test.
    createParent(900, 0);
    for (bool eventsSeenFirst : {true, false}) {
        SCOPED_TRACE(eventsSeenFirst);
        openEmbedded(1.0);
        const unsigned long droppedBefore = X11::ErrorTrap::droppedErrorCount();
        XDestroyWindow(display, parent);
        XSync(display, False);
        parent = 0;
        if (eventsSeenFirst) {
            runLoop->runFor(50);  // the frame hears that its window is gone
            find<CAnimKnob>()->setValue(0.9f);
            frame->setSize(450, 300);
            frame->idle();
            runLoop->runFor(100);
            close();
        } else {
            close();  // destroys a window that no longer exists
            EXPECT_GT(X11::ErrorTrap::droppedErrorCount(), droppedBefore) << "the error was kept from the host";
        }
        createParent(900, 0);
    }
}

} // namespace

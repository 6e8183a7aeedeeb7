// A real LV2 host: jalv.gtk3 (Debian's jalv) with a JACK server on its dummy driver opens the
// plug-in from the build's bundle, on an X server of the test's own (Xvfb), as a user starts it:
// `jalv.gtk3 <uri>`. It loads the UI through suil into its GTK window; the editor appears
// embedded there at its size, the page tabs answer clicks the server's pointer makes
// (xdotool), and a knob turns under a drag. On a desktop at 192 dpi (Xft.dpi) it opens at twice
// its size, since jalv tells no scale factor. Skipped without jackd, jalv.gtk3 or xdotool, and
// where jalv cannot load the build's library (a cross build, a sanitizer build).
#include <gtest/gtest.h>

#include "tests/editor/support/editorwindowimage.h"
#include "tests/support/childprocess.h"
#include "tests/support/privatexserver.h"  // after gtest (Xlib's macros)
#include "tests/support/xdotool.h"

#include "lv2/lv2identity.h"

#include <X11/Xutil.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;

bool onPath(const std::string& program)
{
    return ChildProcess::run({"sh", "-c", "command -v " + program}) == 0;
}

// The first window below `window` (itself included) that `matches`, depth first.
Window findWindow(Display* display, Window window, const std::function<bool(Window)>& matches)
{
    if (matches(window))
        return window;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = findWindow(display, children[i], matches);
    }
    if (children)
        XFree(children);
    return found;
}

bool isNamed(Display* display, Window window, const char* name)
{
    char* fetched = nullptr;
    const bool same = XFetchName(display, window, &fetched) && fetched && std::strcmp(fetched, name) == 0;
    if (fetched)
        XFree(fetched);
    return same;
}

// An XEmbed client with no window inside: the UI's own window (jalv's GTK plug holds it).
bool isInnermostXEmbedClient(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
    XGetWindowProperty(display, window, info, 0, 2, False, info, &type, &format, &items, &remaining, &data);
    if (data)
        XFree(data);
    if (type != info)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &parent, &children, &count);
    if (children)
        XFree(children);
    return count == 0;
}

class JalvGtk3 : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef MORLIX_BUNDLE_SANITIZED
        GTEST_SKIP() << "jalv cannot load a library built with the sanitizers";
#endif
        if (!std::string(BUILT_PROGRAM_EMULATOR).empty())
            GTEST_SKIP() << "cross-built: Debian's jalv is a program of this machine and cannot load the library built "
                            "for another CPU";
        for (const char* program : {"jackd", "jalv.gtk3", "xdotool", "Xvfb"}) {
            if (!onPath(program))
                GTEST_SKIP() << program << " is not installed";
        }
    }
    void TearDown() override
    {
        jalv.reset();
        jack.reset();
        if (display)
            XCloseDisplay(display);
        std::filesystem::remove_all(home);
        desktop.reset();
    }
    // jalv.gtk3 with the plug-in on a desktop at `dpi`; the UI's window once it stands.
    Window start(int dpi)
    {
        desktop = std::make_unique<testsupport::PrivateXServer>(2400, 1600);
        EXPECT_TRUE(desktop->running());
        if (!desktop->running())
            return 0;
        EXPECT_TRUE(desktop->setResources("Xft.dpi:\t" + std::to_string(dpi) + "\n"));
        const std::string server = "morlix-jalv-test-" + std::to_string(getpid());
        jack = std::make_unique<ChildProcess>(
            std::vector<std::string>{"jackd", "-n", server, "-d", "dummy", "-r", "48000", "-p", "1024"});
        for (int i = 0; i < 100 && ChildProcess::run({"jack_lsp", "-s", server}) != 0; ++i)
            std::this_thread::sleep_for(100ms);
        home = std::filesystem::temp_directory_path() / ("morlix-jalv-home-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
        jalv = std::make_unique<ChildProcess>(std::vector<std::string>{"jalv.gtk3", lv2identity::pluginUri},
                                              std::map<std::string, std::string>{{"LV2_PATH", MORLIX_LV2_PATH},
                                                                                 {"HOME", home.string()},
                                                                                 {"JACK_DEFAULT_SERVER", server},
                                                                                 {"NO_AT_BRIDGE", "1"}});
        display = XOpenDisplay(desktop->displayName().c_str());
        if (!display)
            return 0;
        const Window root = DefaultRootWindow(display);
        for (int i = 0; i < 300 && jalv->running(); ++i) {
            const Window top = findWindow(display, root, [&](Window w) { return isNamed(display, w, "Morlix0030"); });
            const Window ui =
                top ? findWindow(display, top, [&](Window w) { return isInnermostXEmbedClient(display, w); }) : 0;
            XWindowAttributes attributes{};
            if (ui && XGetWindowAttributes(display, ui, &attributes) && attributes.map_state == IsViewable) {
                std::this_thread::sleep_for(500ms);  // drawn
                return ui;
            }
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "jalv.gtk3 showed no editor";
        return 0;
    }
    std::pair<int, int> sizeOf(Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        return {attributes.width, attributes.height};
    }
    uint32_t pixel(Window window, int x, int y)
    {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xdeadbeef;
        const uint32_t value = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xffffff;
        XDestroyImage(image);
        return value;
    }
    // A point of the UI's window on the screen, where the pointer goes.
    std::pair<int, int> onScreen(Window window, int x, int y)
    {
        int screenX = 0;
        int screenY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
        return {screenX, screenY};
    }
    void click(Window window, int x, int y)
    {
        const auto [sx, sy] = onScreen(window, x, y);
        EXPECT_TRUE(testsupport::xdotool({"mousemove", std::to_string(sx), std::to_string(sy), "click", "1"}));
        std::this_thread::sleep_for(500ms);
    }

    std::unique_ptr<testsupport::PrivateXServer> desktop;
    std::unique_ptr<ChildProcess> jack;
    std::unique_ptr<ChildProcess> jalv;
    std::filesystem::path home;
    Display* display = nullptr;
};

TEST_F(JalvGtk3, OpensTheEditorEmbeddedAtItsSizeWhereTabsAndKnobsAnswerThePointer)
{
    const Window ui = start(96);
    ASSERT_NE(ui, 0u);
    EXPECT_EQ(sizeOf(ui), std::make_pair(890, 525));
    EXPECT_EQ(pixel(ui, editortest::tabCentreX(0), editortest::kTabColourY), editortest::kChosenTab);

    click(ui, editortest::tabCentreX(10), editortest::kTabY);
    for (int tab = 0; tab < editortest::kPageCount; ++tab)
        EXPECT_EQ(pixel(ui, editortest::tabCentreX(tab), editortest::kTabColourY),
                  tab == 10 ? editortest::kChosenTab : editortest::kOtherTab)
            << tab;

    // The main page's Volume knob, dragged 60 pixels left: its pointer turns.
    click(ui, editortest::tabCentreX(0), editortest::kTabY);
    std::vector<uint32_t> before;
    for (int x = 690; x < 735; ++x)
        before.push_back(pixel(ui, x, 305));
    const auto [kx, ky] = onScreen(ui, 712, 318);
    EXPECT_TRUE(testsupport::xdotool({"mousemove", std::to_string(kx), std::to_string(ky), "mousedown", "1"}));
    for (int step = 1; step <= 6; ++step)
        testsupport::xdotool({"mousemove", std::to_string(kx - 10 * step), std::to_string(ky)});
    testsupport::xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(500ms);
    std::vector<uint32_t> after;
    for (int x = 690; x < 735; ++x)
        after.push_back(pixel(ui, x, 305));
    EXPECT_NE(before, after);
}

TEST_F(JalvGtk3, OnADesktopAt192DpiTheEditorOpensAtTwiceItsSize)
{
    const Window ui = start(192);
    ASSERT_NE(ui, 0u);
    EXPECT_EQ(sizeOf(ui), std::make_pair(1780, 1050));
    EXPECT_EQ(pixel(ui, editortest::tabCentreX(0) * 2, editortest::kTabColourY * 2), editortest::kChosenTab);
}

} // namespace

// "GUI Size" chosen while the UI is open, in each host: where the host offers ui:resize (jalv,
// Carla) its window follows the editor's new size; where it offers none (Qtractor, which sizes
// its window from the UI's once, as the UI opens) the open editor keeps the size the host's
// window has and stays drawn whole at its scale, and it opens at the new size the next time.
// Skipped without an X display.
#include "uisessiontools.h"  // first: gtest before Xlib's macros
#include "stateaccess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>

using namespace lv2test;
using lv2host::UiHabits;

namespace {

using namespace std::chrono_literals;

constexpr Size kLargeAsked{1112, 656};  // 125 %: 1112.5 x 656.25, as the host is asked
constexpr Size kLargeWindow{1113, 657};  // the UI's own window covers it

Size fixedSizeHintOf(Display* display, unsigned long window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied) || !(hints.flags & PMinSize) || !(hints.flags & PMaxSize) ||
        hints.min_width != hints.max_width || hints.min_height != hints.max_height)
        return {};
    return {hints.min_width, hints.min_height};
}

} // namespace

TEST_F(UiTest, AGuiSizeChosenWhileOpenResizesTheHostsWindowOrTakesEffectAtTheNextOpening)
{
    const struct {
        const char* host;
        UiHabits habits;
        bool followed;
    } hosts[] = {
        {"jalv: suil, ui:resize", lv2host::jalvGtk3Habits(), true},
        {"Carla: ui:resize", lv2host::carla25Habits(), true},
        {"Qtractor: no ui:resize, its window sized as the UI opens", lv2host::qtractorHabits(), false},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.host);
        ui.reset();  // the UI goes before the instance it reaches
        instance = newInstance();
        if (!open(host.habits))
            GTEST_SKIP() << "no X display";
        ASSERT_EQ(windowSize(), kAt1);
        clickTab(10);
        testsupport::SentInput keys = input();
        keys.click(300, 275);  // the "GUI Size" menu, then its next entry: "Large"
        keys.key(XK_Down);
        keys.key(XK_Return);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (editorSettings(*instance).second != 4 && std::chrono::steady_clock::now() < end)
            ui->runFor(20ms);
        ASSERT_EQ(editorSettings(*instance).second, 4) << "the plug-in keeps Large";

        const Size expected = host.followed ? kLargeWindow : kAt1;
        EXPECT_EQ(windowSize(), host.followed ? kLargeAsked : kAt1);
        EXPECT_EQ(uiWindowSize(), expected) << "the UI's window within the host's";
        EXPECT_EQ(fixedSizeHintOf(ui->window().display(), ui->uiWindow()), expected);
        expectPageShown(10, "lv2ui_gui_size.png", host.followed ? 1.25 : 1.0);
    }
    // Qtractor's next opening takes the new size from the UI's window.
    ASSERT_TRUE(open(lv2host::qtractorHabits()));
    EXPECT_EQ(windowSize(), kLargeWindow);
    EXPECT_EQ(uiWindowSize(), kLargeWindow);
    expectPageShown(10, "lv2ui_reopened_large.png", 1.25);
}

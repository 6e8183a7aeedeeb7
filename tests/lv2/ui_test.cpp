// The plug-in's UI through the bundle, opened by the harness as LV2 hosts open it (an X11
// window as ui:parent, the UI's library loaded directly or through suil, the features and
// options of the hosts measured): its size at each screen scale, a tab click, a knob drag as a
// host hears it, port events from the host, and the editor's page and "Scale GUI" that the
// plug-in's state keeps. Input goes straight to the UI's window and pixels are read
// off-screen, so the tests depend on no screen size. Skipped without an X display.
#include "uisessiontools.h"  // first: gtest before Xlib's macros
#include "audiothread.h"
#include "stateaccess.h"

#include "lv2/editorsettingmessages.h"
#include "lv2/portmap.h"

#include "core/controlids.h"

#include <X11/Xlib.h>

#include <cmath>
#include <limits>

using namespace lv2test;
using editortest::differingPixels;
using editortest::Image;
using lv2host::UiHabits;
using lv2test::AudioThread;

namespace {

// The Volume knob of the main page (its group at 675, 275, 75 x 85) at 100 %, and knobs away
// from it.
constexpr int kVolumeX = 712;
constexpr int kVolumeY = 318;

UiHabits withScaleFactor(UiHabits habits, std::optional<float> factor)
{
    habits.scaleFactor = factor;
    return habits;
}

// A host opening the UI, and the size and zoom it opens at.
struct Opening {
    const char* host;
    UiHabits habits;
    Size size;
    double zoom;
};

} // namespace

TEST_F(UiTest, OpensAtItsSizeAtScales1AndOneAndAHalfAnd2)
{
    const Opening openings[] = {
        {"jalv: no factor, a desktop without Xft.dpi", lv2host::jalvGtk3Habits(), kAt1, 1.0},
        {"Ardour at 100 %", lv2host::ardour7Habits(1.0f), kAt1, 1.0},
        {"Ardour at 150 %", lv2host::ardour7Habits(1.5f), kAt15, 1.5},
        {"Ardour at 200 %", lv2host::ardour7Habits(2.0f), kAt2, 2.0},
        {"Carla, its frontend at 150 %", lv2host::carla25Habits(1.5f), kAt15, 1.5},
        {"loaded directly, factor 2", withScaleFactor(UiHabits{}, 2.0f), kAt2, 2.0},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.host);
        if (!open(opening.habits))
            GTEST_SKIP() << "no X display";
        expectOpenedAt(opening.size, opening.zoom);
    }
}

TEST_F(UiTest, WithoutAFactorThatSaysSomethingTheDesktopsDecides)
{
    if (!useDesktopAt(192))
        GTEST_SKIP() << "no private X server";
    const Opening openings[] = {
        {"jalv tells no factor", lv2host::jalvGtk3Habits(), kAt2, 2.0},
        {"Carla's 1 says nothing", lv2host::carla25Habits(1.0f), kAt2, 2.0},
        {"Carla's own 1.5", lv2host::carla25Habits(1.5f), kAt15, 1.5},
        {"Carla's own 0.75", lv2host::carla25Habits(0.75f), {667, 393}, 0.75},
        {"Ardour's 1 is its GUI scale", lv2host::ardour7Habits(1.0f), kAt1, 1.0},
        {"a factor beyond 4 is no factor", lv2host::ardour7Habits(8.0f), kAt2, 2.0},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.host);
        ASSERT_TRUE(open(opening.habits));
        expectOpenedAt(opening.size, opening.zoom);
    }
}

// The page reaches the plug-in's state through its extension where the host runs the UI beside
// the plug-in, and through the plug-in's ports where it cannot (Carla's UI bridge).
namespace {
UiHabits dataAccessAlone()
{
    UiHabits habits = lv2host::jalvGtk3Habits();
    habits.offersInstanceAccess = false;
    return habits;
}
} // namespace

TEST_F(UiTest, ATabClickSelectsItsPageWhichReachesThePluginsStateInProcessOrBridged)
{
    const struct {
        const char* host;
        UiHabits habits;
        std::vector<std::string> requestsOfAClick;
    } hosts[] = {
        {"jalv: instance-access", lv2host::jalvGtk3Habits(), {}},
        {"Carla's UI bridge: the ports only", lv2host::carla25BridgeHabits(), {"message 6"}},
        // The extension needs the instance as well: a UI given data-access alone must not call
        // it (with no instance to hand it) but take the ports.
        {"data-access alone", dataAccessAlone(), {"message 6"}},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.host);
        ui.reset();  // the UI goes before the instance it reaches
        instance = newInstance();
        const AudioThread audio(*instance, std::chrono::milliseconds(5));
        if (!open(host.habits))
            GTEST_SKIP() << "no X display";
        ui->clearRequests();
        clickTab(10);
        expectPageShown(10, "lv2ui_options.png");
        EXPECT_EQ(requestTexts(ui->requests()), host.requestsOfAClick) << "the page is no port";
        EXPECT_TRUE(idleUntil([&] { return editorSettings(*instance).first == 10; }));
        clickTab(3);
        expectPageShown(3, "lv2ui_stage1r.png");
        EXPECT_TRUE(idleUntil([&] { return editorSettings(*instance).first == 3; }));
        ui.reset();
    }
}

TEST_F(UiTest, AGuiSizePickAsksForTheNewSizeWhichThePluginKeeps)
{
    if (!open(lv2host::ardour7Habits()))
        GTEST_SKIP() << "no X display";
    clickTab(10);
    testsupport::SentInput keys = input();
    keys.click(300, 275);  // the "GUI Size" menu
    ui->runFor(std::chrono::milliseconds(100));
    keys.key(XK_Down);
    keys.key(XK_Return);
    ui->runFor(std::chrono::milliseconds(250));
    EXPECT_EQ(resizeRequests(*ui), (std::vector<Size>{kAt1, {1112, 656}})) << "Large: 125 %";
    EXPECT_EQ(windowSize(), (Size{1112, 656}));
    EXPECT_EQ(editorSettings(*instance).second, 4);
    expectPageShown(10, "lv2ui_large.png", 1.25);
}

TEST_F(UiTest, AKnobDragWritesItsPortInsideATouchWhereTheHostOffersOne)
{
    const struct {
        const char* host;
        UiHabits habits;
        bool touches;
    } cases[] = {
        {"Ardour: suil, touch, values told back", lv2host::ardour7Habits(), true},
        {"Carla: loaded directly, touch", lv2host::carla25Habits(), true},
        {"jalv: suil, no touch", lv2host::jalvGtk3Habits(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        ui.reset();  // the UI goes before the instance it reaches
        instance = newInstance();
        if (!open(c.habits))
            GTEST_SKIP() << "no X display";
        const uint32_t volume = port("Volume");
        const float before = instance->control("Volume");
        ui->clearRequests();
        testsupport::SentInput mouse = input();
        mouse.press(kVolumeX, kVolumeY);
        mouse.drag(kVolumeX - 30, kVolumeY);
        mouse.drag(kVolumeX - 60, kVolumeY);
        mouse.release(kVolumeX - 60, kVolumeY);
        ui->runFor(std::chrono::milliseconds(300));

        const std::vector<lv2host::UiRequest> requests = ui->requests();
        const std::string write = "write " + std::to_string(volume);
        const std::vector<std::string> expected =
            c.touches ? std::vector<std::string>{"touch " + std::to_string(volume), write,
                                                 "release " + std::to_string(volume)}
                      : std::vector<std::string>{write};
        EXPECT_EQ(requestTexts(requests), expected);
        ASSERT_FALSE(requests.empty());
        const float written = requests[requests.size() - (c.touches ? 2 : 1)].value;
        EXPECT_EQ(instance->control("Volume"), written) << "the port holds the last value written";
        EXPECT_LT(written, before) << "dragged left: lower";
        EXPECT_GT(written, 0.02f);
    }
}

TEST_F(UiTest, APortEventMovesItsKnobAndWhatSaysNothingChangesNothing)
{
    if (!open())
        GTEST_SKIP() << "no X display";
    const uint32_t volume = port("Volume");
    const Image before(capture("lv2ui_before_event.png"));
    ui->tellPortValue(volume, 1.6f);
    const Image moved(capture("lv2ui_after_event.png"));
    EXPECT_GT(differingPixels(before, moved, 675, 290, 750, 360), 50) << "the Volume knob moved";
    EXPECT_EQ(differingPixels(before, moved, 100, 270, 600, 360), 0) << "the other knobs stay";

    // Nothing a host may send besides a control port's float moves anything, nor does NaN; a
    // value beyond the range shows the end of the range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double wide = 1.6;
    ui->tellPortValue(volume, nan);
    ui->tellRawPortEvent(volume, sizeof(double), 0, &wide);
    ui->tellRawPortEvent(volume, sizeof(float), 1, &nan);
    ui->tellRawPortEvent(volume, sizeof(float), 0, nullptr);
    for (const uint32_t other : {0u, 7u, 8u, 110u, 100000u})
        ui->tellPortValue(other, 0.0f);
    const Image unchanged(capture("lv2ui_after_nothing.png"));
    EXPECT_EQ(differingPixels(moved, unchanged, 0, 0, 890, 525), 0);

    ui->tellPortValue(volume, 2.0f);
    const Image atMaximum(capture("lv2ui_at_maximum.png"));
    ui->tellPortValue(volume, 50.0f);
    const Image beyond(capture("lv2ui_beyond_maximum.png"));
    EXPECT_GT(differingPixels(moved, atMaximum, 675, 290, 750, 360), 0);
    EXPECT_EQ(differingPixels(atMaximum, beyond, 0, 0, 890, 525), 0);
}

TEST_F(UiTest, TheEditorOpensAtTheStatesPageAndScaleAndFollowsStatesAndPresetsLoadedWhileOpen)
{
    const struct {
        const char* host;
        UiHabits habits;
        std::vector<Size> sizesAsked;
    } hosts[] = {
        {"jalv: instance-access", lv2host::jalvGtk3Habits(), {{1112, 656}}},
        // It opens as it can, then the plug-in's answer turns and sizes it.
        {"Carla's UI bridge: the ports only", lv2host::carla25BridgeHabits(), {kAt1, {1112, 656}}},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.host);
        ui.reset();
        instance = newInstance();
        ASSERT_EQ(restoreFrom(*instance, {{pageKey(), intValue(10)}, {scaleKey(), intValue(4)}}), LV2_STATE_SUCCESS);
        AudioThread audio(*instance, std::chrono::milliseconds(5));
        if (!open(host.habits))
            GTEST_SKIP() << "no X display";
        EXPECT_TRUE(idleUntil([&] { return resizeRequests(*ui).size() >= host.sizesAsked.size(); }));
        EXPECT_EQ(resizeRequests(*ui), host.sizesAsked) << "Large: 125 %";
        expectPageShownSoon(10, "lv2ui_state_options.png", 1.25);

        audio.whilePaused([&] {
            EXPECT_EQ(restoreFrom(*instance, {{pageKey(), intValue(2)}, {scaleKey(), intValue(4)}}), LV2_STATE_SUCCESS);
        });
        expectPageShownSoon(2, "lv2ui_state_stage1l.png", 1.25);
        // What says nothing of the state moves nothing: a page past the last, a page sent as a
        // float, a question, a report on another port.
        const auto urids = lv2shell::EditorSettingsUrids::from(*lv2test::bundleWorld().uris().mapFeatureData());
        const std::optional<lv2shell::EditorSettingSet> pastTheLast = lv2shell::editorSettingSet(urids, m_uVIEW, 40);
        std::optional<lv2shell::EditorSettingSet> asFloat = lv2shell::editorSettingSet(urids, m_uVIEW, 7);
        asFloat->value.value.type = lv2test::bundleWorld().uris().map(LV2_ATOM__Float);
        const lv2shell::EditorSettingsGet question = lv2shell::editorSettingsGet(urids);
        const std::optional<lv2shell::EditorSettingSet> elsewhere = lv2shell::editorSettingSet(urids, m_uVIEW, 7);
        const uint32_t notify = *instance->atomOutput();
        for (const LV2_Atom* said :
             std::initializer_list<const LV2_Atom*>{&pastTheLast->object.atom, &asFloat->object.atom, &question.object.atom})
            ui->tellRawPortEvent(notify, lv2shell::atomBytes(*said), urids.atomEventTransfer, said);
        ui->tellRawPortEvent(lv2shell::port::midiInput, sizeof(*elsewhere), urids.atomEventTransfer, &*elsewhere);
        expectPageShown(2, "lv2ui_state_unmoved.png", 1.25);

        // A preset holds no page: the editor turns to its first, as after a VST3 program change.
        audio.whilePaused([&] {
            std::string error;
            EXPECT_TRUE(instance->applyPreset("Tyrant", error)) << error;
        });
        ui->tellControlValues();
        expectPageShownSoon(0, "lv2ui_preset.png", 1.25);
        EXPECT_EQ(windowSize(), (Size{1112, 656})) << "a scale set while open waits for the next opening";
        ui.reset();
    }
}

TEST_F(UiTest, AUiClosedUnderAHeldButtonReleasesItsTouchAndOutlivesItsParentWindow)
{
    for (const bool windowGoneFirst : {false, true}) {
        SCOPED_TRACE(windowGoneFirst ? "the host's window destroyed first" : "cleanup");
        if (!open(lv2host::ardour7Habits()))
            GTEST_SKIP() << "no X display";
        const std::string volume = std::to_string(port("Volume"));
        ui->clearRequests();
        testsupport::SentInput mouse = input();
        mouse.press(kVolumeX, kVolumeY);
        mouse.drag(kVolumeX + 30, kVolumeY);
        ui->runFor(std::chrono::milliseconds(100));
        if (windowGoneFirst) {
            ui->window().destroy();
            ui->runFor(std::chrono::milliseconds(100));  // its timers and X events go on
        }
        EXPECT_EQ(requestTexts(ui->requests()), (std::vector<std::string>{"touch " + volume, "write " + volume}));
        ui->close();
        EXPECT_EQ(requestTexts(ui->requests()),
                  (std::vector<std::string>{"touch " + volume, "write " + volume, "release " + volume}));
    }
    // A new UI opens as before.
    ASSERT_TRUE(open(lv2host::ardour7Habits()));
    expectPageShown(0, "lv2ui_again.png");
}

// The editor's gestures through the VST3 shell for the controls the shipped description does
// not use: a group of linked knobs, an XY pad (two parameters in one gesture), a kick button
// and a slider. The editor runs headless on a small description, with the real connector of
// an in-process plug-in and the harness's component handler as the host.
#include "vst3/guipluginconnector.h"
#include "vst3/vst3plugin.h"

#include "tools/vst3host/plugininstance.h"

#include "PluginKernel/plugingui.h"
#include "core/plugincore.h"
#include "gui/lib/cframe.h"
#include "gui/platform/headless/headlessframe.h"

#include <gtest/gtest.h>

#include "tests/support/gesturelog.h"

using namespace Steinberg;
using testsupport::editTexts;
using testsupport::gestureFault;

namespace {

// Places in the test description's editor (window pixels, 100 %).
const VSTGUI::CPoint kLinkSwitch(30, 10);  // a text button on the Cab's notch switch (29)
const VSTGUI::CPoint kBassKnob(180, 40);  // between Gain (120, 40) and Treble (240, 40)
const VSTGUI::CPoint kSlider(50, 110);    // Volume
const VSTGUI::CPoint kKickButton(130, 110);
const VSTGUI::CPoint kPad(230, 120);      // x: Mids, y: Contour

VSTGUI::CPoint offset(const VSTGUI::CPoint& p, double dx, double dy)
{
    return VSTGUI::CPoint(p.x + dx, p.y + dy);
}

class EditorGestureTest : public ::testing::Test
{
protected:
    void SetUp() override { openAt(1.0); }
    // A fresh plug-in and the editor at the screen scale `factor`.
    void openAt(double factor)
    {
        std::string error;
        instance = vst3host::PluginInstance::adopt(static_cast<Vst::IComponent*>(new Vst::Trevok::VST3Plugin), error);
        ASSERT_TRUE(instance) << error;
        auto* plugin = static_cast<Vst::Trevok::VST3Plugin*>(instance->processor());
        std::vector<PluginParameter*> copies = plugin->pluginCore()->cloneParameters(true);
        gui = VSTGUI::owned(new VSTGUI::PluginGUI(GESTURE_TEST_DESCRIPTION));
        gui->applyContentScaleFactor(factor);
        const bool opened = gui->open("Editor", nullptr, &copies, VSTGUI::PlatformType::kHeadless,
                                      plugin->editorConnector());
        for (PluginParameter* copy : copies)
            delete copy;
        ASSERT_TRUE(opened);
        platform = VSTGUI::HeadlessFrame::of(gui->getFrame());
        ASSERT_NE(platform, nullptr);
        instance->handler().clear();
    }
    void TearDown() override
    {
        if (gui)
            gui->close();
        gui = nullptr;
        instance.reset();
    }
    const std::vector<vst3host::ComponentHandler::Edit>& edits() { return instance->handler().edits(); }

    std::unique_ptr<vst3host::PluginInstance> instance;
    VSTGUI::SharedPointer<VSTGUI::PluginGUI> gui;
    VSTGUI::HeadlessFrame* platform = nullptr;
};

TEST_F(EditorGestureTest, LinkedKnobsEachMoveInOneGestureInsideTheMovedKnobs)
{
    platform->click(kLinkSwitch);  // links the group (a text button, here on the notch switch)
    EXPECT_EQ(editTexts(edits()), (std::vector<std::string>{"begin 29", "perform 29", "end 29"}));
    instance->handler().clear();

    platform->drag(kBassKnob, offset(kBassKnob, 60, 0), VSTGUI::kLButton, 3);
    const std::vector<std::string> expected{
        "begin 1",                                                      // the press on Bass
        "begin 4", "perform 4", "begin 2", "perform 2", "perform 1",    // the first move
        "perform 4", "perform 2", "perform 1", "perform 4", "perform 2", "perform 1",
        "end 4",   "end 2",     "end 1",                                // the release
    };
    ASSERT_EQ(editTexts(edits()), expected);
    EXPECT_EQ(gestureFault(edits()), "");
    // Each move gives the group the moved knob's position: the three values of a move agree.
    for (const std::vector<std::size_t>& move : {std::vector<std::size_t>{2, 4, 5}, {6, 7, 8}, {9, 10, 11}})
        for (std::size_t entry : move)
            EXPECT_EQ(edits()[entry].value, edits()[move.back()].value) << entry;
    const double bass = instance->normalizedValue(1);
    EXPECT_NEAR(instance->normalizedValue(4), bass, 1e-6);
    EXPECT_NEAR(instance->normalizedValue(2), bass, 1e-6);
}

TEST_F(EditorGestureTest, PadKickButtonAndSliderEditInsideTheirGestures)
{
    const struct
    {
        const char* name;
        std::function<void(VSTGUI::HeadlessFrame&)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"XY pad drag: both parameters, x first",
         [](auto& p) { p.drag(kPad, offset(kPad, 40, 40), VSTGUI::kLButton, 2); },
         {"begin 3", "begin 6", "perform 3", "perform 6", "perform 3", "perform 6", "end 3", "end 6"}},
        {"kick button: pressed, then released",
         [](auto& p) { p.click(kKickButton); },
         {"begin 105", "perform 105", "perform 105", "end 105"}},
        {"slider drag", [](auto& p) { p.drag(kSlider, offset(kSlider, 30, 0), VSTGUI::kLButton, 2); },
         {"begin 0", "perform 0", "perform 0", "perform 0", "end 0"}},
        {"slider reset to its default (Control-click)",
         [](auto& p) { p.click(kSlider, VSTGUI::kLButton | VSTGUI::kControl); },
         {"begin 0", "perform 0", "end 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        instance->handler().clear();
        c.act(*platform);
        EXPECT_EQ(editTexts(edits()), c.expected);
        EXPECT_EQ(gestureFault(edits()), "");
    }
}

TEST_F(EditorGestureTest, AtTwiceTheScaleThePadAndTheSliderMoveAsFarOverTheSameStretchOfTheirDrawing)
{
    // The same drags at 100 % and 200 %, in window pixels of each scale.
    std::vector<std::vector<vst3host::ComponentHandler::Edit>> runs;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        TearDown();
        openAt(zoom);
        const auto onScreen = [zoom](const VSTGUI::CPoint& p) { return VSTGUI::CPoint(p.x * zoom, p.y * zoom); };
        platform->drag(onScreen(kPad), onScreen(offset(kPad, 40, -30)), VSTGUI::kLButton, 2);
        platform->drag(onScreen(kSlider), onScreen(offset(kSlider, 30, 0)), VSTGUI::kLButton, 2);
        runs.push_back(edits());
    }
    ASSERT_EQ(editTexts(runs[0]),
              (std::vector<std::string>{"begin 3", "begin 6", "perform 3", "perform 6", "perform 3", "perform 6", "end 3",
                                        "end 6", "begin 0", "perform 0", "perform 0", "perform 0", "end 0"}));
    ASSERT_EQ(editTexts(runs[1]), editTexts(runs[0]));
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_NEAR(runs[1][i].value, runs[0][i].value, 1e-6) << i;
}

TEST_F(EditorGestureTest, ClosingUnderAHeldButtonEndsEveryGestureOnce)
{
    const struct
    {
        const char* name;
        VSTGUI::CPoint press;
        std::vector<std::string> expected;
    } cases[] = {
        {"linked knobs", kBassKnob,
         {"begin 1", "begin 4", "perform 4", "begin 2", "perform 2", "perform 1", "end 1", "end 2", "end 4"}},
        {"XY pad", kPad, {"begin 3", "begin 6", "perform 3", "perform 6", "end 3", "end 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform->click(kLinkSwitch);
        instance->handler().clear();
        platform->mouseDown(c.press);
        platform->mouseMoved(offset(c.press, 30, 20), VSTGUI::kLButton);
        gui->close();
        EXPECT_EQ(editTexts(edits()), c.expected);
        EXPECT_EQ(gestureFault(edits()), "");
    }
}

} // namespace

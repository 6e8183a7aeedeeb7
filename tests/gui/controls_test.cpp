/*
 * Drives the editor fixture's controls through simulated pointer and key input. For each control
 * it checks two things: the value the control ends up with, and the exact lines the recording
 * controller logs, which are a begin, one or more values and an end around each user edit. Each
 * test first calls open, finds its control by type and computes input points with at, relative to
 * that control. Changes made by code, such as setValue, are expected to stay silent. The last test
 * adds a second listener to show the order in which listeners hear the same events.
 */
#include <gtest/gtest.h>

#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/conoffbutton.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/lib/controls/optionmenupopup.h"
#include "gui/uidescription/uiviewswitchcontainer.h"
#include "support/editorfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {

using ControlsTest = guitest::EditorFixture;

// Builds the log that a single user edit of control `tag` is expected to leave. For example,
// bracket(10) is {"begin 10", "value 10", "end 10"}, and bracket(10, 2) puts two "value 10" lines
// between the begin and the end.
std::vector<std::string> bracket(int tag, int values = 1)
{
    std::vector<std::string> log{"begin " + std::to_string(tag)};
    for (int i = 0; i < values; ++i)
        log.push_back("value " + std::to_string(tag));
    log.push_back("end " + std::to_string(tag));
    return log;
}

// Buttons track the pointer with the edge-inclusive test: a press released exactly on the
// right or bottom edge still counts as inside, where hit-testing (pointInside) excludes it.
TEST(RectTest, EdgeInclusiveTestAlsoTakesTheRightAndBottomEdges)
{
    // The rect has left 10, top 20, right 30 and bottom 40. The point (30, 30) lies on the right
    // edge and (20, 40) on the bottom edge, so only the edge-inclusive test takes them. The point
    // (30.5, 30) is past the edge and fails both tests.
    const CRect r(10, 20, 30, 40);
    struct Case {
        CPoint point;
        bool inside, insideWithEdges;
    };
    const Case cases[] = {
        {{10, 20}, true, true},  {{29.5, 39.5}, true, true}, {{30, 30}, false, true},
        {{20, 40}, false, true}, {{30, 40}, false, true},    {{30.5, 30}, false, false},
        {{20, 9}, false, false}, {{9.5, 30}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.pointInside(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(r.pointInsideWithEdges(c.point), c.insideWithEdges) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ControlsTest, SetValueNeverNotifies)
{
    open(1.0);
    std::vector<CView*> all;
    guitest::collectViews(frame, all);
    // collectViews walks the whole tree, so this counts controls on pages that are not shown too.
    // All seven must stay silent, whether the value is set directly or normalized.
    int controls = 0;
    for (CView* view : all)
        if (auto* control = dynamic_cast<CControl*>(view)) {
            control->setValue(control->getMax());
            control->setValueNormalized(0.f);
            ++controls;
        }
    EXPECT_EQ(controls, 7);
    EXPECT_TRUE(controller.log.empty());
}

TEST_F(ControlsTest, OnOffButtonTogglesOnPressAndIsLitOnlyAtItsMaximum)
{
    open(1.25);
    showPage(1);
    auto* button = find<COnOffButton>();
    // The press alone already flips the value and sends the whole begin/value/end bracket, with
    // the value marked as inside an edit. The release adds nothing, so the log stays at three
    // lines.
    platform->mouseDown(at(button, 8, 8));
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(controller.log, bracket(10)) << "toggled and reported on the press";
    EXPECT_TRUE(controller.values.at(0).editing);
    platform->mouseUp(at(button, 8, 8));
    EXPECT_EQ(controller.log.size(), 3u);

    // The red film strip has a dim frame 0 and a lit frame 1, so the colour read at this point
    // shows which frame is drawn.
    const CPoint centre = at(button, 8, 8);
    struct Case
    {
        float value;
        CColor shown;
    };
    // A value of 0.5 lies between the minimum and maximum and still shows the dim frame, because
    // only the maximum lights the button.
    for (const Case& c : {Case{1.f, CColor(255, 0, 0)}, Case{0.5f, CColor(64, 0, 0)}, Case{0.f, CColor(64, 0, 0)}}) {
        button->setValue(c.value);
        frame->idle();
        EXPECT_EQ(guitest::pixelAt(platform->snapshot(), static_cast<int>(centre.x), static_cast<int>(centre.y)), c.shown)
            << c.value;
    }
}

TEST_F(ControlsTest, SegmentButtonSelectsInABracketAndTurnsThePage)
{
    open(1.0);
    auto* segments = find<CSegmentButton>();
    auto* pages = find<UIViewSwitchContainer>();
    // The segment under x 250 is the third of three. Its index 2 is also its value, and with a
    // maximum of 2 the normalized value is 2 / 2 = 1. The view switch follows to page 2.
    platform->click(at(segments, 250, 10));
    EXPECT_EQ(segments->getSelectedSegment(), 2u);
    EXPECT_EQ(segments->getValue(), 2.f);
    EXPECT_EQ(segments->getValueNormalized(), 1.f);
    EXPECT_EQ(controller.log, bracket(39));
    EXPECT_EQ(pages->getCurrentViewIndex(), 2);

    controller.clear();
    platform->click(at(segments, 250, 10));
    EXPECT_TRUE(controller.log.empty()) << "the selected segment again: nothing to report";

    // k of 12 segments is k / 11.
    for (uint32_t k = 0; k < 12; ++k) {
        auto twelve = owned(new CSegmentButton(CRect(0, 0, 120, 10)));
        for (int i = 0; i < 12; ++i)
            twelve->addSegment({"s", nullptr, nullptr, nullptr, nullptr});
        // With the maximum set to 11, the value and the segment index coincide. For example, k = 3
        // gives a value of 3 and a normalized value of 3 / 11 ≈ 0.273.
        twelve->setMax(11.f);
        twelve->setSelectedSegment(k);
        EXPECT_EQ(twelve->getValueNormalized(), static_cast<float>(k) / 11.f);
        EXPECT_EQ(twelve->getValue(), static_cast<float>(k));
        EXPECT_EQ(twelve->getSelectedSegment(), k);
    }
}

TEST_F(ControlsTest, OptionMenuPopsUpInsideTheFrameInColumnsAndChoosesInABracket)
{
    open(1.5);
    auto* menu = find<COptionMenu>();
    // Minimum and maximum are reset to 0 before the entries are replaced, so the maximum read
    // after adding six entries can only come from the entries themselves.
    menu->setMin(0.f);
    menu->setMax(0.f);
    menu->removeAllEntry();
    for (const char* title : {"65%", "75%", "85%", "Normal", "125%", "150%"})
        menu->addEntry(title);
    EXPECT_EQ(menu->getMax(), 5.f) << "adding entries raises the maximum to count - 1";
    // Four items per column put entries 0 to 3 in the first column and entry 4 at the top of the
    // second, which the checks on the first and fifth entries rely on.
    menu->setNbItemsPerColumn(4);
    menu->setValue(3.f);

    platform->click(at(menu, 30, 10));
    auto* list = dynamic_cast<OptionMenuPopup*>(frame->getModalView());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(controller.log.empty()) << "opening the list reports nothing";
    // Entry 4 starts the second column; the list stays inside the frame.
    const CRect first = list->entryRect(0);
    const CRect fifth = list->entryRect(4);
    EXPECT_EQ(fifth.top, first.top);
    EXPECT_GT(fifth.left, first.left);
    const CRect bounds = list->getViewSize();
    EXPECT_GE(bounds.left, 0);
    EXPECT_LE(bounds.right, 300);
    EXPECT_LE(bounds.bottom, 200);
    // The click needs a point passed through the frame's transform, so the centre of the entry's
    // rect is transformed before clicking.
    const CPoint fifthCentre = frame->getTransform().transform(fifth.getCenter());
    platform->click(fifthCentre);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(menu->getValue(), 4.f);
    // Entry 4 of six entries gives 4 / (6 - 1) = 0.8.
    EXPECT_FLOAT_EQ(menu->getValueNormalized(), 0.8f) << "index / (count - 1)";
    EXPECT_EQ(controller.log, bracket(131077));
    EXPECT_TRUE(controller.values.at(0).editing);

    controller.clear();
    platform->click(at(menu, 30, 10));
    ASSERT_NE(frame->getModalView(), nullptr);
    platform->click(CPoint(2, 2));
    EXPECT_EQ(frame->getModalView(), nullptr) << "a click outside closes the list";
    EXPECT_EQ(menu->getValue(), 4.f);
    EXPECT_TRUE(controller.log.empty());

    menu->removeAllEntry();
    menu->addEntry("only");
    EXPECT_EQ(menu->getMax(), 0.f);
    EXPECT_EQ(menu->getValueNormalized(), 0.f) << "a one-entry menu has an empty range, not a division by zero";
}

TEST_F(ControlsTest, TextEditCommitsOnReturnOrFocusLossAndCancelsOnEscape)
{
    open(1.0);
    auto* edit = find<CTextEdit>();
    auto* knob = find<CAnimKnob>();
    EXPECT_EQ(edit->getText(), "1234.56");

    // Clicking starts an edit and takes the keyboard focus. Typed text stays in the editing field
    // until Return, so getText still gives the old value.
    platform->click(at(edit, 10, 7));
    EXPECT_TRUE(edit->isEditingText());
    EXPECT_EQ(frame->getFocusView(), edit);
    platform->typeText("2.5");
    EXPECT_EQ(edit->getText(), "1234.56") << "nothing changes before the commit";
    EXPECT_TRUE(controller.log.empty());
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(edit->getText(), "2.5");
    EXPECT_FALSE(edit->isEditingText());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(controller.log, bracket(4));
    EXPECT_TRUE(controller.values.at(0).editing);

    controller.clear();
    // Trace of the keys, where typing at the start of an edit replaces the old text, as "2.5" did
    // above: "7" gives "7", Left puts the caret before it, "-" gives "-7", End moves past the 7,
    // Backspace leaves "-", and "9" gives "-9".
    platform->click(at(edit, 10, 7));
    platform->typeText("7");
    platform->pressKey(VKEY_LEFT);
    platform->typeText("-");
    platform->pressKey(VKEY_END);
    platform->pressKey(VKEY_BACK);
    platform->typeText("9");
    // A control-click on the knob ends the edit elsewhere. The first value line in the log carries
    // tag 4.
    platform->click(at(knob, 32, 32), kLButton | kControl);
    EXPECT_EQ(edit->getText(), "-9") << "a click elsewhere commits";
    EXPECT_EQ(controller.entries("value").front(), "value 4");

    controller.clear();
    platform->click(at(edit, 10, 7));
    platform->typeText("abc");
    platform->pressKey(VKEY_ESCAPE);
    EXPECT_EQ(edit->getText(), "-9");
    EXPECT_TRUE(controller.log.empty()) << "Escape reports nothing";
}

TEST_F(ControlsTest, OnOffTextButtonReportsOnReleaseInsideOnly)
{
    open(1.0);
    showPage(1);
    auto* button = find<CTextButton>();
    ASSERT_EQ(button->getStyle(), CTextButton::kOnOffStyle);
    // In on/off style the press only shows the toggled state. The single report comes on a release
    // inside the button.
    const CPoint inside = at(button, 40, 10);
    platform->mouseDown(inside);
    EXPECT_EQ(button->getValue(), 1.f) << "shows the new state while held";
    EXPECT_TRUE(controller.values.empty()) << "nothing is reported on the press";
    platform->mouseUp(inside);
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(controller.log, bracket(0x20004)) << "one report, before the bracket closes";

    controller.clear();
    // Dragging from inside to a point outside releases off the button. The held state is given up,
    // the value returns to its earlier 1, and no value is reported.
    platform->drag(inside, at(button, 200, 100));
    EXPECT_EQ(button->getValue(), 1.f) << "released outside: unchanged";
    EXPECT_TRUE(controller.values.empty());

    button->setStyle(CTextButton::kKickStyle);
    // The value is reset to 0 so that the kick starts from the minimum. The two reports that
    // follow are its press and its release.
    button->setValue(0.f);
    controller.clear();
    platform->click(inside);
    ASSERT_EQ(controller.values.size(), 2u);
    EXPECT_EQ(controller.values[0].value, 1.f);
    EXPECT_EQ(controller.values[1].value, 0.f) << "a kick reports the maximum, then the minimum";
}

// Hears a control after its listener.
class FurtherListener : public IControlListener
{
public:
    // Writes into the same log as the controller, with each line prefixed by "further", so one
    // vector shows how the two listeners interleave.
    explicit FurtherListener(std::vector<std::string>& log) : log(log) {}
    void valueChanged(CControl* control) override { log.push_back("further value " + std::to_string(control->getTag())); }
    void controlBeginEdit(CControl*) override { log.push_back("further begin"); }
    void controlEndEdit(CControl*) override { log.push_back("further end"); }
    void controlTagWillChange(CControl*) override { log.push_back("further tag will change"); }
    void controlTagDidChange(CControl*) override { log.push_back("further tag did change"); }
    // This is a reference, so the log must outlive the listener. The test passes the fixture's
    // controller.log.
    std::vector<std::string>& log;
};

TEST_F(ControlsTest, TheListenerHearsEachEventBeforeFurtherListeners)
{
    open(1.0);
    auto* knob = find<CAnimKnob>();
    FurtherListener further(controller.log);
    knob->registerControlListener(&further);
    platform->drag(at(knob, 32, 32), at(knob, 42, 32));
    // Each event reaches the fixture's controller, the knob's own listener, first and the
    // registered extra listener right after it.
    EXPECT_EQ(controller.log, (std::vector<std::string>{"begin 4", "further begin", "value 4", "further value 4",
                                                        "end 4", "further end"}));
    controller.clear();
    // Changing the tag from 4 to 7 shows that the will-change event carries the old tag and the
    // did-change event carries the new one.
    knob->setTag(7);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"tag will change 4", "further tag will change",
                                                        "tag did change 7", "further tag did change"}));
    // further lives on this test's stack, so it is unregistered before it is destroyed, and the
    // knob keeps no pointer to it.
    knob->unregisterControlListener(&further);
}

} // namespace

// Control binding and value flow: controls follow their parameters, a user's change reaches
// the plug-in as an actual value by the parameter's taper, and changes from the host side
// move every control of the tag.
#include <gtest/gtest.h>

#include <cmath>

#include "PluginKernel/cxypadex.h"
#include "PluginKernel/xypadvalue.h"
#include "core/controlids.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/uidescription/uiviewswitchcontainer.h"
#include "support/editorfixture.h"

using namespace VSTGUI;
using editortest::EditorTest;
using editortest::userSetsNormalized;
using editortest::userSetsValue;

namespace {

// Volume's law, written out independently: 0.02 × 100^x (volt per octave from 0.02 to 2).
double volumeFromNormalized(double x)
{
    // At x = 0 this gives 0.02, at x = 1 it gives 2, and at x = 0.5 it gives 0.2, which is the
    // "0.20 " expected later.
    return 0.02 * std::pow(100.0, x);
}

TEST_F(EditorTest, EveryTaggedControlIsBoundOnceAndUntaggedOnesNever)
{
    ASSERT_TRUE(open());
    int tagged = 0;
    for (CView* view : editortest::allViews(frame())) {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control)
            continue;
        // Each tagged control must appear exactly once in its own tag's binding and in no other
        // binding.
        for (const auto& [tag, binding] : gui->controlBindings) {
            const auto listed = std::count(binding->controls.begin(), binding->controls.end(), control);
            EXPECT_EQ(listed, tag == control->getTag() ? 1 : 0) << "tag " << tag;
        }
        tagged += control->getTag() != -1;
    }
    // Controls with tag -1 count as untagged, and tag -1 has no binding.
    EXPECT_EQ(tagged, 12);
    EXPECT_EQ(gui->getControlBinding(-1), nullptr);
    EXPECT_EQ(gui->getControlBinding(0)->controls.size(), 3u) << "two knobs and a field show Volume";

    // Binding does not depend on the parameter list: tag 999 gets a binding with hasParameter
    // false and controlID -1.
    const ControlBinding* unlisted = gui->getControlBinding(999);
    ASSERT_NE(unlisted, nullptr) << "a tag without a parameter is bound all the same";
    EXPECT_FALSE(unlisted->hasParameter);
    EXPECT_EQ(unlisted->parameter.controlID, -1);

    // A bound knob's reset gesture restores the parameter's default, not the description's.
    const float volumeDefault = static_cast<float>(coreParameter(m_dVolume).normalizedDefault());
    EXPECT_EQ(control(m_dVolume)->getDefaultValue(), volumeDefault);
    EXPECT_TRUE(gui->meterControls.empty()) << "the meter's tag has no meter parameter here";
}

TEST_F(EditorTest, ControlsOpenShowingThePluginsValues)
{
    // The values are set before open(), so the controls must read them while the editor is built.
    connector->setActual(m_dVolume, 1.0f);
    connector->setActual(m_uVintMod, 2.0f);
    ASSERT_TRUE(open());

    const float expected = static_cast<float>(connector->getNormalizedParameterValue(m_dVolume));
    EXPECT_FLOAT_EQ(control(m_dVolume, 0)->getValueNormalized(), expected);
    EXPECT_FLOAT_EQ(control(m_dVolume, 2)->getValueNormalized(), expected);
    EXPECT_EQ(control<CTextEdit>(m_dVolume)->getText(), "1.00 ") << "display text: two decimals, a blank, no units";

    auto* menu = control<COptionMenu>(m_uVintMod);
    const auto& entries = coreParameter(m_uVintMod).listEntries;
    ASSERT_EQ(menu->getNbEntries(), static_cast<int32_t>(entries.size()));
    EXPECT_EQ(menu->getEntry(1)->getTitle(), entries[1]);
    // A menu's value is the entry index, here 2, not a normalized fraction.
    EXPECT_EQ(menu->getValue(), 2.f);
}

TEST_F(EditorTest, KnobDragReportsActualValuesByTaperAndMovesTheOtherControls)
{
    ASSERT_TRUE(open());
    CControl* knob = control(m_dVolume, 0);
    const CPoint centre = centreOf(knob);
    platform()->drag(centre, centre + CPoint(60, 0), kLButton, 3);  // linear mode: 200 px per range

    ASSERT_EQ(connector->changes.size(), 3u) << "one report per move";
    const auto& last = connector->changes.back();
    const float n = knob->getValueNormalized();
    EXPECT_EQ(last.tag, m_dVolume);
    EXPECT_EQ(last.normalized, static_cast<double>(n));
    EXPECT_NEAR(last.actual, volumeFromNormalized(n), 1e-6);
    EXPECT_NEAR(n, coreParameter(m_dVolume).normalizedDefault() + 0.3, 1e-5);

    EXPECT_EQ(control(m_dVolume, 2)->getValueNormalized(), n);
    const std::string shown = control<CTextEdit>(m_dVolume)->getText();
    EXPECT_EQ(shown, gui->getControlBinding(m_dVolume)->parameter.displayText());
    // "0.26 " is the default's text, so seeing it would mean the field never followed the drag.
    EXPECT_NE(shown, "0.26 ");
}

TEST_F(EditorTest, NormalizedDefaultGivesTheDefaultExactly)
{
    ASSERT_TRUE(open());
    userSetsNormalized(control(m_dBass), 0.9f);
    userSetsNormalized(control(m_dVolume), static_cast<float>(coreParameter(m_dVolume).normalizedDefault()));
    ASSERT_EQ(connector->changes.size(), 2u);
    // The Volume change is changes[1]. Its actual value must equal 0.26f exactly rather than 0.02
    // × 100^n recomputed with rounding.
    EXPECT_EQ(connector->changes[1].actual, static_cast<double>(0.26f)) << "not a value near it from the law";
}

TEST_F(EditorTest, TypedTextIsParsedClampedOrRejected)
{
    ASSERT_TRUE(open());
    auto* field = control<CTextEdit>(m_dBass);  // Bass: 0.1 to 1, linear
    CControl* knob = control(m_dBass);
    struct Case
    {
        const char* typed;
        bool reported;
        float value;
        const char* shown;
    };
    // The cases run in order, and rejected text keeps whatever the previous case left. "abc" keeps
    // 0.75 and "" keeps 1.0. Parsing takes a leading number, so "0abc" reads 0 and clamps to 0.1,
    // leading blanks and trailing units are ignored, and out-of-range numbers clamp to 0.1 or 1.
    const Case cases[] = {
        {"0.75", true, 0.75f, "0.75 "}, {"abc", false, 0.75f, "0.75 "}, {"0abc", true, 0.1f, "0.10 "},
        {"  0.7", true, 0.7f, "0.70 "}, {"0.4 dB", true, 0.4f, "0.40 "}, {"-5", true, 0.1f, "0.10 "},
        {"1e40", true, 1.0f, "1.00 "},  {"", false, 1.0f, "1.00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        connector->changes.clear();
        typeIntoField(field, c.typed);
        EXPECT_EQ(field->getText(), c.shown);
        ASSERT_EQ(connector->changes.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(gui->getControlBinding(m_dBass)->parameter.value, c.value);
        // Bass is linear, so normalized = (v - 0.1) / 0.9. For example, 0.75 gives 0.7222.
        EXPECT_NEAR(knob->getValueNormalized(), (c.value - 0.1f) / 0.9f, 1e-6) << "the knob follows the field";
        if (c.reported) {
            EXPECT_EQ(connector->changes[0].tag, m_dBass);
            EXPECT_EQ(connector->changes[0].actual, static_cast<double>(c.value));
            EXPECT_NEAR(connector->changes[0].normalized, (c.value - 0.1f) / 0.9f, 1e-6);
        }
    }
}

TEST_F(EditorTest, HostChangesMoveEveryControlUnlessTheUserHoldsOne)
{
    ASSERT_TRUE(open());
    ControlBinding* volume = gui->getControlBinding(m_dVolume);
    volume->updateControls(1.5f, nullptr);  // what the shell's update handler does
    // log(1.5 / 0.02) / log(100) = log 75 / log 100 ≈ 0.9375, the inverse of volumeFromNormalized.
    const float n = static_cast<float>(std::log(1.5 / 0.02) / std::log(100.0));
    EXPECT_FLOAT_EQ(control(m_dVolume, 0)->getValueNormalized(), n);
    EXPECT_FLOAT_EQ(control(m_dVolume, 2)->getValueNormalized(), n);
    EXPECT_EQ(control<CTextEdit>(m_dVolume)->getText(), "1.50 ");
    EXPECT_TRUE(connector->changes.empty()) << "changes from outside are not reported back";

    CControl* held = control(m_dVolume, 2);
    held->beginEdit();
    // While a control of the tag is inside beginEdit, updateControls neither moves any control nor
    // stores the value.
    volume->updateControls(0.5f, nullptr);
    EXPECT_FLOAT_EQ(control(m_dVolume, 0)->getValueNormalized(), n);
    EXPECT_EQ(volume->parameter.value, 1.5f) << "not even stored while the user holds a control";
    // endEdit closes the edit so the held state does not carry past this test.
    held->endEdit();
}

TEST_F(EditorTest, OptionMenuEntryReportsItsIndex)
{
    ASSERT_TRUE(open());
    auto* menu = control<COptionMenu>(m_uVintMod);
    const double last = static_cast<double>(coreParameter(m_uVintMod).listEntries.size() - 1);
    menu->selectEntry(2);
    ASSERT_EQ(connector->changes.size(), 1u);
    EXPECT_EQ(connector->changes[0].actual, 2.0);
    // Normalized is index / (entries - 1). With index 2 and `last` entries minus one, that is 2 /
    // last.
    EXPECT_FLOAT_EQ(static_cast<float>(connector->changes[0].normalized), static_cast<float>(2 / last));
}

TEST_F(EditorTest, PageSelectorTurnsPagesForTheUserAndForTheHost)
{
    ASSERT_TRUE(open());
    UIViewSwitchContainer* pages = nullptr;
    for (CView* view : editortest::allViews(frame()))
        if (!pages)
            pages = dynamic_cast<UIViewSwitchContainer*>(view);
    ASSERT_NE(pages, nullptr);
    auto* selector = control<CSegmentButton>(m_uVIEW);
    EXPECT_EQ(pages->getCurrentViewIndex(), 0);

    // A point 150 px right of the selector's centre lands on the second segment.
    platform()->click(centreOf(selector) + CPoint(150, 0));  // the second segment
    EXPECT_EQ(pages->getCurrentViewIndex(), 1);
    ASSERT_EQ(connector->changes.size(), 1u);
    EXPECT_EQ(connector->changes[0].tag, m_uVIEW);
    EXPECT_EQ(connector->changes[0].normalized, 1.0);
    // The second segment reports normalized 1.0, and the actual value is the page list's last
    // entry, 11.
    EXPECT_EQ(connector->changes[0].actual, 11.0) << "the page list's last entry";

    // A host update to 0 must turn the switch back to page 0 through the selector alone.
    gui->getControlBinding(m_uVIEW)->updateControls(0.f, nullptr);
    EXPECT_EQ(pages->getCurrentViewIndex(), 0) << "the switch hears the selector's notification";
}

TEST_F(EditorTest, WritePresetButtonAsksForAFileAndSpringsBack)
{
    ASSERT_TRUE(open());
    // An empty answer acts as a cancelled dialog.
    answerSaveDialogsWith("");  // cancel
    auto* button = control<CTextButton>(WRITE_PRESET_FILE);
    userSetsValue(button, 1.f);
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(dialogRequests[0].title, "Save Preset File");
    EXPECT_EQ(dialogRequests[0].defaultSaveName, "Preset_X.txt");
    // The button springs back to 0 even though no file was chosen.
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_TRUE(connector->changes.empty()) << "the plug-in hears nothing";
}

TEST_F(EditorTest, InterceptedAndProgrammaticChangesDoNothing)
{
    ASSERT_TRUE(open());
    CControl* knob = control(m_dVolume, 0);
    connector->interceptTag = m_dVolume;
    // With the tag intercepted, the edit reaches neither the connector nor the other Volume
    // controls.
    userSetsNormalized(knob, 0.9f);
    EXPECT_TRUE(connector->changes.empty());
    EXPECT_NE(control(m_dVolume, 2)->getValueNormalized(), 0.9f);

    connector->interceptTag = -2;
    knob->setValueNormalized(0.8f);
    // The change happens outside beginEdit/endEdit, so it is treated as programmatic and not
    // reported.
    knob->valueChanged();  // outside an edit
    EXPECT_TRUE(connector->changes.empty());
}

TEST_F(EditorTest, RetaggedAndRemovedControlsLeaveTheirBinding)
{
    ASSERT_TRUE(open());
    CControl* knob = control(m_dVolume, 2);
    // Retagging moves the knob from Volume's binding (3 to 2) into Bass's (2 to 3), and the knob
    // takes Bass's current value.
    knob->setTag(m_dBass);
    EXPECT_EQ(gui->getControlBinding(m_dVolume)->controls.size(), 2u);
    ASSERT_EQ(gui->getControlBinding(m_dBass)->controls.size(), 3u);
    EXPECT_FLOAT_EQ(knob->getValueNormalized(), static_cast<float>(coreParameter(m_dBass).normalizedValue(true)));

    knob->getParentView()->asViewContainer()->removeView(knob);
    EXPECT_EQ(gui->getControlBinding(m_dBass)->controls.size(), 2u);
    userSetsNormalized(control(m_dBass), 0.5f);  // the removed knob must not be touched
    // Exactly one report comes back for the Bass edit after the retagged knob has been removed.
    EXPECT_EQ(connector->changes.size(), 1u);
}

TEST_F(EditorTest, WithoutConnectorEditsMoveTheOtherControlsOnly)
{
    // Passing false opens the editor without a connector, so the controls keep the description's
    // values.
    ASSERT_TRUE(open(EDITOR_TEST_DESCRIPTION, false));
    EXPECT_EQ(control<CTextEdit>(m_dVolume)->getText(), "1234.56") << "the description's value stays";
    userSetsNormalized(control(m_dVolume, 0), 0.5f);
    EXPECT_EQ(control(m_dVolume, 2)->getValueNormalized(), 0.5f);
    // Normalized 0.5 gives 0.02 × 100^0.5 = 0.2 by Volume's law, even with no connector.
    EXPECT_EQ(control<CTextEdit>(m_dVolume)->getText(), "0.20 ");
}

TEST_F(EditorTest, XYPadDrivesItsTwoParametersWithYTurnedOver)
{
    ASSERT_TRUE(open());
    auto* pad = new CXYPadEx(CRect(0, 0, 50, 50));
    pad->xTag = m_dBass;
    pad->yTag = m_dTreble;
    pad->setListener(gui.get());
    pad->setTag(XY_TRACKPAD);
    frame()->getView(0)->asViewContainer()->addView(pad);
    ASSERT_NE(gui->getControlBinding(m_dBass), nullptr);
    ASSERT_NE(gui->getControlBinding(m_dTreble), nullptr);
    // The pad is bound under Bass and Treble, never under its own XY_TRACKPAD tag.
    EXPECT_EQ(gui->getControlBinding(XY_TRACKPAD), nullptr) << "the pad's own tag stays unbound";

    connector->changes.clear();
    userSetsValue(pad, encodeXYPadValue(0.25f, 0.75f));
    ASSERT_EQ(connector->changes.size(), 2u);
    EXPECT_EQ(connector->changes[0].tag, m_dBass);
    EXPECT_FLOAT_EQ(static_cast<float>(connector->changes[0].normalized), 0.25f);
    // Bass is linear from 0.1 to 1, so x = 0.25 gives 0.1 + 0.225 = 0.325.
    EXPECT_FLOAT_EQ(static_cast<float>(connector->changes[0].actual), 0.1f + 0.25f * 0.9f);
    EXPECT_EQ(connector->changes[1].tag, m_dTreble);
    // Y is turned over: y = 0.75 reports 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(static_cast<float>(connector->changes[1].normalized), 0.25f) << "1 - y";

    gui->getControlBinding(m_dTreble)->updateControls(1.0f, nullptr);  // Treble at its top
    const XYPadPoint shown = decodeXYPadValue(pad->getValue());
    EXPECT_FLOAT_EQ(shown.x, 0.25f);
    // Treble at its top is normalized 1, which shows as y = 1 - 1 = 0, while x keeps 0.25.
    EXPECT_FLOAT_EQ(shown.y, 0.f);

    frame()->getView(0)->asViewContainer()->removeView(pad);
    // Removing the pad takes it out of Bass's binding, leaving that binding's earlier two
    // controls.
    EXPECT_EQ(gui->getControlBinding(m_dBass)->controls.size(), 2u);
}

} // namespace

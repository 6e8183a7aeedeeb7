// The GUI scale: six steps of the template's size, the frame's transform and the host
// window, chosen from the "Scale GUI" menu or taken from the plug-in at open.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/lib/controls/coptionmenu.h"
#include "support/editorfixture.h"

using namespace VSTGUI;
using editortest::EditorTest;

namespace {

// The test template is 600 × 400 at zoom 1, so index 4 (1.25) gives 750 × 500 for the frame and
// for the size announced to the host window.
TEST_F(EditorTest, ScaleStepsSizeFrameTransformAndHostWindow)
{
    ASSERT_TRUE(open());
    gui->setWindowFrame(&windowFrame);
    struct Case
    {
        int32_t index;
        // The steps are float percentages widened, so 65 % is 0.6499999761581421 rather than 0.65,
        // which is why the zoom is compared exactly.
        double zoom;  // percent × 0.01 in single precision, widened
    };
    const Case cases[] = {
        {0, 0.6499999761581421}, {1, 0.75}, {2, 0.8499999642372131}, {3, 1.0}, {4, 1.25}, {5, 1.5},
        {6, 1.0},                {-1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        gui->applyGuiScale(c.index);
        EXPECT_EQ(gui->zoomFactor, c.zoom);
        const double width = 600 * c.zoom;
        const double height = 400 * c.zoom;
        EXPECT_DOUBLE_EQ(frame()->getViewSize().getWidth(), width);
        EXPECT_DOUBLE_EQ(frame()->getViewSize().getHeight(), height);
        // The transform scales both axes by the zoom with no translation, so drawing stays
        // anchored at the top left.
        EXPECT_EQ(frame()->getTransform().m11, c.zoom);
        EXPECT_EQ(frame()->getTransform().m22, c.zoom);
        EXPECT_EQ(frame()->getTransform().dx, 0.0);
        ASSERT_FALSE(windowFrame.sizes.empty());
        const auto& announced = windowFrame.sizes.back();
        EXPECT_EQ(announced.left, 0);
        EXPECT_EQ(announced.top, 0);
        EXPECT_DOUBLE_EQ(announced.right, width);
        EXPECT_DOUBLE_EQ(announced.bottom, height);
    }
    EXPECT_TRUE(windowFrame.designModes.empty()) << "a scale change does not touch design mode";
}

TEST_F(EditorTest, ScaleMenuChangesTheScaleAtOnceAndReportsTheIndex)
{
    ASSERT_TRUE(open());
    gui->setWindowFrame(&windowFrame);
    auto* menu = control<COptionMenu>(SCALE_GUI_SIZE);
    ASSERT_NE(menu, nullptr);
    // Six entries come from the parameter's list; value 3 is the "Normal" step at zoom 1.0.
    EXPECT_EQ(menu->getNbEntries(), 6) << "entries come from the parameter";
    EXPECT_EQ(menu->getValue(), 3.f) << "Normal";

    menu->selectEntry(4);  // "Large"
    EXPECT_EQ(gui->zoomFactor, 1.25);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 750, 500));
    EXPECT_EQ(windowFrame.sizes.back().right, 750);
    // Selecting an entry reports exactly one change: the index as actual value, and 4 / 5 = 0.8 as
    // normalized, computed in single precision.
    ASSERT_EQ(connector->changes.size(), 1u);
    EXPECT_EQ(connector->changes[0].tag, SCALE_GUI_SIZE);
    EXPECT_EQ(connector->changes[0].actual, 4.0);
    EXPECT_EQ(connector->changes[0].normalized, static_cast<double>(0.8f)) << "single precision, widened";
}

TEST_F(EditorTest, EveryOpenTakesTheScaleThePluginHolds)
{
    // Open reads the scale from the plug-in, so the frame starts at 750 × 500 without any menu
    // use.
    connector->setActual(SCALE_GUI_SIZE, 4.f);
    ASSERT_TRUE(open());
    EXPECT_EQ(gui->zoomFactor, 1.25);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 750, 500));
    EXPECT_EQ(frame()->getTransform().m11, 1.25);

    gui->close();
    connector->setActual(SCALE_GUI_SIZE, 0.f);
    // A reopen after close reads the scale again: index 0 now gives 0.65 rather than keeping 1.25.
    ASSERT_TRUE(gui->open("Editor", nullptr, &parameters, PlatformType::kHeadless, connector.get()));
    EXPECT_EQ(gui->zoomFactor, 0.6499999761581421);
    EXPECT_DOUBLE_EQ(frame()->getViewSize().getWidth(), 600 * 0.6499999761581421);
}

TEST_F(EditorTest, AScaleValueThatIsNoIndexOpensAtFullSize)
{
    // Truncating these to an integer is undefined; they count as an unknown step (100 %).
    for (float value : {std::nanf(""), 1e30f, -1e30f}) {
        SCOPED_TRACE(value);
        connector->setActual(SCALE_GUI_SIZE, value);
        ASSERT_TRUE(open());
        EXPECT_EQ(gui->zoomFactor, 1.0);
    }
}

// Without a connector the editor takes the scale from its copy of the parameters, where "Scale
// GUI" is the last entry.
TEST_F(EditorTest, WithoutConnectorTheScaleComesFromTheParameterCopy)
{
    parameters.back()->setValue(5.f);  // "Scale GUI" is registered last
    ASSERT_EQ(parameters.back()->controlID, SCALE_GUI_SIZE);
    ASSERT_TRUE(open(EDITOR_TEST_DESCRIPTION, false));
    EXPECT_EQ(gui->zoomFactor, 1.5);
}

} // namespace

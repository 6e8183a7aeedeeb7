// The editor's life: construction, open, the refresh timer, close, reopening, failures.
#include <gtest/gtest.h>

#include <fstream>

#include "gui/lib/controls/cvumeter.h"
#include "gui/lib/vstguiinit.h"
#include "support/editorfixture.h"
#include "../gui/support/tempfile.h"

using namespace VSTGUI;
using editortest::EditorTest;
using editortest::InspectableGUI;

namespace {

// Sums the controls of every binding across all tags. Two builds can then be compared by their
// bound controls, not only by their number of tags.
std::size_t boundControlCount(const InspectableGUI& gui)
{
    std::size_t count = 0;
    for (const auto& [tag, binding] : gui.controlBindings)
        count += binding->controls.size();
    return count;
}

TEST(PluginGUIInstances, FirstEditorStartsThePlatformLayerAndTheLastEndsIt)
{
    // The count must start at zero, so every earlier test must have destroyed its editors.
    // Otherwise the platform layer would still be initialised here.
    ASSERT_EQ(PluginGUI::liveInstanceCount(), 0);
    ASSERT_FALSE(VSTGUI::isInitialized());
    auto first = std::make_unique<InspectableGUI>(EDITOR_TEST_DESCRIPTION);
    EXPECT_TRUE(VSTGUI::isInitialized());
    EXPECT_NE(VSTGUI::getPlatformInstanceHandle(), nullptr) << "started with this module's handle";
    auto second = std::make_unique<InspectableGUI>(EDITOR_TEST_DESCRIPTION);
    // Destroying one of two editors must not end the platform layer. Only the last editor alive
    // does that.
    first.reset();
    EXPECT_TRUE(VSTGUI::isInitialized()) << "one editor is still alive";
    second.reset();
    EXPECT_FALSE(VSTGUI::isInitialized());
}

TEST_F(EditorTest, OpenCopiesParametersBuildsTheTemplateAndStartsTheTimer)
{
    ASSERT_TRUE(open());
    // The shell deletes its list right after open: the editor must own copies.
    const std::size_t given = parameters.size();
    // Read before the list is deleted. Afterwards only the editor's copy holds this default.
    const float volumeDefault = parameters[0]->value;
    for (PluginParameter* p : parameters)
        delete p;
    parameters.clear();

    // One more than given: the editor appends its own preset-file switch, which is checked below
    // as the last copy.
    ASSERT_EQ(gui->parameterCopies.size(), given + 1);
    EXPECT_EQ(gui->findParameterCopy(0)->value, volumeDefault);
    const PluginParameter& preset = *gui->parameterCopies.back();
    EXPECT_EQ(preset.controlID, WRITE_PRESET_FILE);
    EXPECT_EQ(preset.name, "Preset");
    EXPECT_EQ(preset.listEntries, (std::vector<std::string>{"SWITCH_OFF", "SWITCH_ON"}));
    EXPECT_EQ(preset.defaultValue, 0.0);

    ASSERT_NE(platform(), nullptr);
    // The frame takes the template's 600 by 400. editorWidth and editorHeight (800 by 600) come
    // from the description's settings instead.
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 600, 400)) << "the template's size at 100 %";
    EXPECT_EQ(connector->opened, 1);
    EXPECT_TRUE(gui->refreshTimer->isRunning());
    // A fire time of 50 ms. The other tests advance the headless clock in steps of 50 to get one
    // tick per step.
    EXPECT_EQ(gui->refreshTimer->getFireTime(), 50u);
    EXPECT_EQ(gui->knobMode, 2);
    // The stored setting 2 is answered as linear mode.
    EXPECT_EQ(gui->getKnobMode(), kLinearMode);
    EXPECT_EQ(gui->editorWidth, 800.0);
    EXPECT_EQ(gui->editorHeight, 600.0);
    EXPECT_FALSE(gui->rebuildPending);
}

TEST_F(EditorTest, CloseEndsWhatOpenStartedAndReopeningBuildsTheSameTree)
{
    ASSERT_TRUE(open());
    // Counts from the first build, compared after reopening.
    const std::size_t bindings = gui->controlBindings.size();
    const std::size_t bound = boundControlCount(*gui);
    EXPECT_GT(bound, 8u);

    gui->close();
    EXPECT_EQ(connector->closing, 1);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(gui->controlBindings.empty());
    EXPECT_TRUE(gui->meterControls.empty());
    EXPECT_TRUE(gui->parameterCopies.empty());
    EXPECT_FALSE(gui->refreshTimer->isRunning());
    // Advancing several fire times after close shows that the stopped timer no longer reaches the
    // connector.
    Headless::clock().advance(200);
    EXPECT_EQ(connector->ticks, 0);

    ASSERT_TRUE(gui->open("Editor", nullptr, &parameters, PlatformType::kHeadless, connector.get()));
    EXPECT_EQ(connector->opened, 2);
    EXPECT_EQ(gui->controlBindings.size(), bindings);
    EXPECT_EQ(boundControlCount(*gui), bound);
    gui->close();
    EXPECT_EQ(connector->closing, 2);
    // Closing an editor that is already closed still reaches the connector, so closing reaches
    // three.
    gui->close();
    EXPECT_EQ(connector->closing, 3) << "closing a closed editor only tells the connector";
}

TEST_F(EditorTest, FailedOpensLeaveNoFrameStartNoTimerAndSendNoOpened)
{
    // No parameter list: the connector and template are kept, nothing is copied.
    gui = std::make_unique<InspectableGUI>(EDITOR_TEST_DESCRIPTION);
    // With no parameter list the open fails, but the connector is already stored. The close below
    // therefore still reaches it.
    EXPECT_FALSE(gui->open("Editor", nullptr, nullptr, PlatformType::kHeadless, connector.get()));
    EXPECT_EQ(gui->guiPluginConnector, connector.get());
    EXPECT_TRUE(gui->parameterCopies.empty());
    gui->close();
    EXPECT_EQ(connector->closing, 1);

    // A description that does not parse: copies are made, no frame.
    gui = std::make_unique<InspectableGUI>("/no/such/folder/PluginGUI.uidesc");
    // A path to no file leaves the description unset at construction.
    EXPECT_EQ(gui->uiDescription, nullptr);
    EXPECT_FALSE(gui->open("Editor", nullptr, &parameters, PlatformType::kHeadless, connector.get()));
    // The copies are made before the missing description stops the open, so they exist after the
    // failure.
    EXPECT_EQ(gui->parameterCopies.size(), parameters.size() + 1);
    EXPECT_EQ(frame(), nullptr);

    // A template that yields no view: the frame is released again.
    gui = std::make_unique<InspectableGUI>(EDITOR_TEST_DESCRIPTION);
    // A template name the description does not have.
    EXPECT_FALSE(gui->open("NoSuchTemplate", nullptr, &parameters, PlatformType::kHeadless, connector.get()));
    EXPECT_EQ(frame(), nullptr);
    EXPECT_FALSE(gui->refreshTimer->isRunning());
    EXPECT_EQ(gui->parameterCopies.size(), parameters.size() + 1) << "kept until the next open";
    EXPECT_EQ(connector->opened, 0);
    // Destroying the editor now frees those copies (the leak checker watches).
}

TEST_F(EditorTest, DescriptionSettingsSetKnobModeEditorSizeAndScaleBase)
{
    // Each case gives the custom attribute sets and the template's size attribute. It also gives
    // the stored knob mode, the mode getKnobMode answers, and the expected editor and template
    // sizes.
    struct Case
    {
        const char* settings;  // attributes of the "Settings" and "UIEditController" sets
        const char* templateSize;
        int32_t knobMode;
        int32_t answeredKnobMode;
        double editorWidth, editorHeight;
        float templateWidth, templateHeight;
    };
    // Traced cases: KnobAction 1 answers relative circular mode, 7 is kept but answered as linear
    // mode, and a missing value gives 0 and circular mode. EditorSize "10, 20, 110, 70" gives 100
    // by 50, that is right minus left and bottom minus top. Unusable or missing sizes fall back to
    // 1024 by 768 for the editor and 400 by 200 for the template.
    const Case cases[] = {
        {R"(<attributes name="Settings" KnobAction="2"/><attributes name="UIEditController" EditorSize="0, 0, 1024, 768"/>)",
         R"(size="890, 525")", 2, kLinearMode, 1024, 768, 890, 525},
        {R"(<attributes name="Settings" KnobAction="1"/><attributes name="UIEditController" EditorSize="10, 20, 110, 70"/>)",
         R"(size="300, 200")", 1, kRelativCircularMode, 100, 50, 300, 200},
        {R"(<attributes name="Settings" KnobAction="7"/>)", "", 7, kLinearMode, 1024, 768, 400, 200},
        {R"(<attributes name="Settings"/><attributes name="UIEditController" EditorSize="garbage"/>)",
         R"(size="abc")", 0, kCircularMode, 1024, 768, 400, 200},
        {"", "", 0, kCircularMode, 1024, 768, 400, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each case writes its own description with a single Editor template.
        guitest::TempFile description(
            "settings.uidesc", std::string("<vstgui-ui-description version=\"1\"><custom>") + c.settings +
                                   "</custom><template name=\"Editor\" class=\"CViewContainer\" " +
                                   c.templateSize + "/></vstgui-ui-description>");
        ASSERT_TRUE(open(description.path));
        EXPECT_EQ(gui->knobMode, c.knobMode);
        EXPECT_EQ(gui->getKnobMode(), c.answeredKnobMode);
        EXPECT_EQ(gui->editorWidth, c.editorWidth);
        EXPECT_EQ(gui->editorHeight, c.editorHeight);
        EXPECT_EQ(gui->templateWidth, c.templateWidth);
        EXPECT_EQ(gui->templateHeight, c.templateHeight);
    }
}

TEST_F(EditorTest, RefreshTimerTicksThePluginAndSetsMetersOutsideDesignMode)
{
    // Adds a parameter with tag 200, so the test description's meter gets bound.
    parameters.push_back(new PluginParameter(200, "Meter", 10.0, 500.0, 2, false));
    // The value the connector reports for tag 200, which a tick should copy into the meter.
    connector->meterValues[200] = 0.75;
    ASSERT_TRUE(open());
    auto* meter = control<CVuMeter>(200);
    ASSERT_NE(meter, nullptr);
    // The meter is the only control in the meter list.
    ASSERT_EQ(gui->meterControls, std::vector<CControl*>{meter});

    // One fire time gives one tick. The 100 ms after it give two more, three in all.
    Headless::clock().advance(50);
    EXPECT_EQ(connector->ticks, 1);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.75f);
    Headless::clock().advance(100);
    EXPECT_EQ(connector->ticks, 3);

    // In design mode the timer still fires, but it neither ticks the connector nor updates the
    // meter, which keeps 0.75.
    gui->designMode = true;
    connector->meterValues[200] = 0.25;
    Headless::clock().advance(50);
    EXPECT_EQ(connector->ticks, 3) << "no refresh work in design mode";
    EXPECT_FLOAT_EQ(meter->getValue(), 0.75f);

    // A string with the timer's text that is not the timer's own message is answered
    // kMessageNotified and does no tick.
    EXPECT_EQ(gui->notify(nullptr, "timer fired"), kMessageNotified) << "a text equal to the timer's is not its message";
    EXPECT_EQ(connector->ticks, 3);
}

TEST_F(EditorTest, TimerMessageWithoutFrameOnlyClearsAPendingRebuild)
{
    // A fresh editor that was never opened starts with a rebuild pending.
    gui = std::make_unique<InspectableGUI>(EDITOR_TEST_DESCRIPTION);
    ASSERT_TRUE(gui->rebuildPending);
    // Without a frame the timer message only clears the flag and builds nothing.
    EXPECT_EQ(gui->notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
    EXPECT_FALSE(gui->rebuildPending);
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(EditorTest, PendingRebuildOnATickBuildsTheTreeAgain)
{
    ASSERT_TRUE(open());
    // The window frame records every size and design-mode call it gets.
    gui->setWindowFrame(&windowFrame);
    // Holds the old root so that it can still be inspected after the rebuild releases it.
    SharedPointer<CView> before = frame()->getView(0);
    gui->rebuildPending = true;
    Headless::clock().advance(50);
    EXPECT_NE(frame()->getView(0), before.get());
    EXPECT_EQ(before->getParentView(), nullptr) << "the old tree left the frame";
    EXPECT_EQ(frame()->getNbViews(), 1u);
    // The rebuild reports the template's 600 by 400 to the window frame, with design mode off.
    ASSERT_FALSE(windowFrame.sizes.empty());
    EXPECT_EQ(windowFrame.sizes.back().left, 0);
    EXPECT_EQ(windowFrame.sizes.back().right, 600);
    EXPECT_EQ(windowFrame.sizes.back().bottom, 400);
    EXPECT_EQ(windowFrame.designModes, std::vector<bool>{false});
    // The same tick also ticks the connector once.
    EXPECT_EQ(connector->ticks, 1);
}

TEST_F(EditorTest, DestroyingAnOpenEditorTearsItDownWithoutTheConnector)
{
    ASSERT_TRUE(open());
    // The editor is destroyed without close.
    gui.reset();
    EXPECT_EQ(connector->closing, 0) << "the connector may be gone when a host drops the view late";
    // Advancing past several fire times shows that no timer outlives the destroyed editor.
    Headless::clock().advance(200);
    EXPECT_EQ(connector->ticks, 0) << "the timer went with the editor";
}

} // namespace

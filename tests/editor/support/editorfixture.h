#pragma once
// An editor (PluginGUI) opened headless on a description, with copies of the real core's
// parameters and a recording plug-in side; helpers find controls and act like a user.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PluginKernel/plugingui.h"
#include "core/plugincore.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/files/cnewfileselector.h"
#include "gui/platform/headless/headlessframe.h"
#include "gui/platform/headless/manualclock.h"
#include "support/recordingconnector.h"

namespace editortest {

// The editor with its state opened up for inspection.
class InspectableGUI : public VSTGUI::PluginGUI
{
public:
    using PluginGUI::PluginGUI;
    using PluginGUI::controlBindings;
    using PluginGUI::designMode;
    using PluginGUI::editorHeight;
    using PluginGUI::editorWidth;
    using PluginGUI::guiPluginConnector;
    using PluginGUI::knobMode;
    using PluginGUI::meterControls;
    using PluginGUI::parameterCopies;
    using PluginGUI::rebuildPending;
    using PluginGUI::refreshTimer;
    using PluginGUI::templateHeight;
    using PluginGUI::templateWidth;
    using PluginGUI::uiDescription;
    using PluginGUI::windowFrame;
    using PluginGUI::zoomFactor;
};

// The core is built once per test program: its parameters are what the editor copies.
PluginCore& sharedCore();

// Every view of the tree under `root`, depth first.
std::vector<VSTGUI::CView*> allViews(VSTGUI::CView* root);

template <typename T = VSTGUI::CControl>
std::vector<T*> controlsOf(VSTGUI::CView* root, int32_t tag)
{
    std::vector<T*> found;
    for (VSTGUI::CView* view : allViews(root))
        if (auto* control = dynamic_cast<T*>(view); control && control->getTag() == tag)
            found.push_back(control);
    return found;
}

// What a gesture does: the change inside one edit bracket.
void userSetsNormalized(VSTGUI::CControl* control, float normalized);
void userSetsValue(VSTGUI::CControl* control, float value);

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a new editor on `description` (a path) with the core's parameter copies.
    bool open(const std::string& description = EDITOR_TEST_DESCRIPTION, bool withConnector = true);
    VSTGUI::CFrame* frame() const { return gui ? gui->getFrame() : nullptr; }
    VSTGUI::HeadlessFrame* platform() const { return VSTGUI::HeadlessFrame::of(frame()); }

    template <typename T = VSTGUI::CControl>
    T* control(int32_t tag, std::size_t index = 0) const
    {
        const std::vector<T*> found = controlsOf<T>(frame(), tag);
        return index < found.size() ? found[index] : nullptr;
    }
    const PluginParameter& coreParameter(int32_t tag) const { return *sharedCore().findParameter(tag); }
    // A click inside `view` (window pixels), with the frame's scale.
    VSTGUI::CPoint centreOf(const VSTGUI::CView* view) const;
    void typeIntoField(VSTGUI::CControl* field, const std::string& text);
    // Answers the next save dialogs with `path` (empty: cancel) and records the requests.
    void answerSaveDialogsWith(const std::string& path);

    std::vector<PluginParameter*> parameters;  // the shell's fresh copies; the test owns them
    std::unique_ptr<RecordingConnector> connector;
    RecordingWindowFrame windowFrame;
    std::unique_ptr<InspectableGUI> gui;
    std::vector<VSTGUI::CNewFileSelector::Request> dialogRequests;
};

} // namespace editortest

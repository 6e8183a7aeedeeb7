#pragma once
// The generated editor description, loaded from the build tree through the GUI layer, and
// the template "Editor" built from it into a headless 890 × 525 frame.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/lib/cframe.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/platform/headless/headlessframe.h"
#include "gui/uidescription/icontroller.h"
#include "gui/uidescription/uidescription.h"
#include "gui/uidescription/uiviewswitchcontainer.h"

namespace restest {

// The page templates in the order of the page selector.
inline const std::vector<std::string> kPageTemplates = {
    "MainL", "MainR", "Stage 1L", "Stage1R", "Stage 2L", "Stage2R", "Power Amp L", "Power Amp R", "CabL", "CabR",
    "Options", "About2"};

VSTGUI::SharedPointer<VSTGUI::UIDescription> loadDescription();

// The control-tags section as written: (name, tag text) in document order.
std::vector<std::pair<std::string, std::string>> controlTagEntries();

// Every view of a tree, depth first, the root included.
std::vector<VSTGUI::CView*> allViews(VSTGUI::CView* root);

template <typename T>
std::vector<T*> viewsOf(VSTGUI::CView* root)
{
    std::vector<T*> typed;
    for (VSTGUI::CView* view : allViews(root))
        if (auto* t = dynamic_cast<T*>(view))
            typed.push_back(t);
    return typed;
}

// The controller of the tree: it builds nothing itself, so the GUI layer builds every
// class, and it hears every control that receives a tag.
class ListeningController : public VSTGUI::IController
{
public:
    void valueChanged(VSTGUI::CControl*) override {}
    void controlTagDidChange(VSTGUI::CControl* control) override { tagged.push_back(control); }
    std::vector<VSTGUI::CControl*> tagged;
};

class ShippedEditorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks the middle of segment `index` of the page selector, as a user would.
    void clickSegment(int index);
    // The text of the first label of a page that is not inside a control group: its title
    // ("" for a page without one).
    static std::string pageTitle(VSTGUI::CView* page);

    VSTGUI::SharedPointer<VSTGUI::UIDescription> description;
    ListeningController controller;
    VSTGUI::CView* editor = nullptr;
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::HeadlessFrame* window = nullptr;
    VSTGUI::UIViewSwitchContainer* pages = nullptr;
    VSTGUI::CSegmentButton* selector = nullptr;
};

} // namespace restest

// The template "Editor" built headless: its size, the page selector and the page switch.
#include <gtest/gtest.h>

#include "support/descriptionfixture.h"

using namespace VSTGUI;
using restest::ShippedEditorTest;

namespace {
// The title each page of the switch shows, in selector order; the about page has none.
const char* const kPageTitles[] = {"Main Setup L",    "Main Setup R",    "Stage 1 Setup L", "Stage 1 Setup R",
                                   "Stage 2 Setup L", "Stage 2 Setup R", "PA Setup L",      "PA Setup R",
                                   "Cab L Setup",     "Cab R Setup",     "Options",         ""};

// Checks the switch's current index first and returns from this helper when it differs; otherwise
// each page must be visible exactly when its index equals shown.
void expectOnlyPageVisible(UIViewSwitchContainer* pages, int32_t shown)
{
    ASSERT_EQ(pages->getCurrentViewIndex(), shown);
    for (uint32_t i = 0; i < pages->getNbViews(); ++i)
        EXPECT_EQ(pages->getView(i)->isVisible(), static_cast<int32_t>(i) == shown) << "page " << i;
}
} // namespace

TEST_F(ShippedEditorTest, OpensAt890By525OnTheFirstSegmentShowingMainL)
{
    EXPECT_EQ(editor->getViewSize(), CRect(0, 0, 890, 525));
    // The pages end at 504 and the selector starts at 505, the two stacked inside the 890 × 525
    // editor.
    EXPECT_EQ(pages->getViewSize(), CRect(0, 0, 890, 504));
    EXPECT_EQ(selector->getViewSize(), CRect(0, 505, 890, 525));
    ASSERT_EQ(pages->getNbViews(), 12u);
    ASSERT_EQ(selector->getSegmentCount(), 12u);
    EXPECT_EQ(selector->getSelectedSegment(), 0u);
    // Segment 0 of 12 maps to the normalized value 0.
    EXPECT_EQ(selector->getValueNormalized(), 0.f);
    expectOnlyPageVisible(pages, 0);
    EXPECT_EQ(pageTitle(pages->getView(0)), "Main Setup L");

    // Segment names are spelled apart from the template names in kPageTemplates, e.g. "Stage1L"
    // against "Stage 1L" and "About" against "About2".
    const char* const segmentNames[] = {"MainL",     "MainR",     "Stage1L", "Stage1R", "Stage2L", "Stage2R",
                                        "PowerAmpL", "PowerAmpR", "CabL",    "CabR",    "Options", "About"};
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(selector->getSegments()[i].name, segmentNames[i]);
}

TEST_F(ShippedEditorTest, ChoosingSegmentKShowsPageKOfTheSwitchList)
{
    // Every page of the list, then back to the first from the last.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}) {
        // Selection goes through a click on the headless window, so the segment button's own hit
        // testing and the page change that follows are both exercised.
        clickSegment(k);
        SCOPED_TRACE(restest::kPageTemplates[k]);
        EXPECT_EQ(selector->getSelectedSegment(), static_cast<uint32_t>(k));
        expectOnlyPageVisible(pages, k);
        // Index 11 expects "", which is what pageTitle returns for the about page, since that page
        // holds no label.
        EXPECT_EQ(pageTitle(pages->getView(k)), kPageTitles[k]);
    }
}

TEST_F(ShippedEditorTest, PagesAreFullSizeOverTheirBackgroundBitmaps)
{
    CBitmap* container = description->getBitmap("Morlix_Container");
    CBitmap* about = description->getBitmap("Morlix_About_V0030");
    for (uint32_t k = 0; k < pages->getNbViews(); ++k) {
        CView* page = pages->getView(k);
        EXPECT_EQ(page->getViewSize(), CRect(0, 0, 890, 504)) << restest::kPageTemplates[k];
        // Page 11, the about page, sits over its own bitmap; the other eleven share the container
        // bitmap.
        EXPECT_EQ(page->getBackground(), k == 11 ? about : container) << restest::kPageTemplates[k];
    }
    // allViews includes the root, so a size of 1 means the page container alone.
    EXPECT_EQ(restest::allViews(pages->getView(11)).size(), 1u) << "the about page holds no view";
}

TEST(EditorDescriptionTest, SettingsThatTheEditorReads)
{
    auto description = restest::loadDescription();
    const UIAttributes* settings = description->getCustomAttributes("Settings");
    ASSERT_NE(settings, nullptr);
    int32_t knobAction = -1;
    // knobAction starts at -1 so it stays defined even if the attribute is absent, a case the
    // EXPECT_TRUE reports.
    EXPECT_TRUE(settings->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);

    const UIAttributes* editController = description->getCustomAttributes("UIEditController");
    ASSERT_NE(editController, nullptr);
    CRect editorSize;
    EXPECT_TRUE(editController->getRectAttribute("EditorSize", editorSize));
    // The edit-controller size is a separate setting from the 890 × 525 template size checked
    // next.
    EXPECT_EQ(editorSize, CRect(0, 0, 1024, 768));

    const UIAttributes* editorTemplate = description->getViewAttributes("Editor");
    ASSERT_NE(editorTemplate, nullptr);
    CPoint size;
    EXPECT_TRUE(editorTemplate->getPointAttribute("size", size));
    EXPECT_EQ(size, CPoint(890, 525));

    const UIAttributes* saveTarget = description->getCustomAttributes("TrevokEditor");
    ASSERT_NE(saveTarget, nullptr);
    // The ASSERT guards the dereference below: the attribute must exist, and its value must be
    // empty.
    ASSERT_NE(saveTarget->getAttributeValue("Path"), nullptr);
    EXPECT_EQ(*saveTarget->getAttributeValue("Path"), "");
}

// The shipped description opened by the editor: every control bound, the six scale steps of
// 890 × 525, and the twelve pages behind the page selector.
#include <gtest/gtest.h>

#include <cairo.h>

#include <set>

#include "core/controlids.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextlabel.h"
#include "gui/uidescription/uiviewswitchcontainer.h"
#include "support/editorfixture.h"

using namespace VSTGUI;
using editortest::EditorTest;

namespace {

// Each test starts with the shipped description already opened, so a failed open stops the test
// before it runs.
class EditorOnShippedDescription : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(open(SHIPPED_DESCRIPTION));
    }
    // Returns the first page switcher met while walking the frame's views, or null when the
    // description has none.
    UIViewSwitchContainer* pages() const
    {
        for (CView* view : editortest::allViews(frame()))
            if (auto* found = dynamic_cast<UIViewSwitchContainer*>(view))
                return found;
        return nullptr;
    }
};

TEST_F(EditorOnShippedDescription, OpensAtItsSizeWithEveryTaggedControlBoundToACopy)
{
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 890, 525));
    EXPECT_EQ(gui->getKnobMode(), kLinearMode);
    std::size_t bound = 0;
    for (CView* view : editortest::allViews(frame())) {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control)
            continue;
        // Tag -1 marks a control with no parameter; the test accepts that only for text labels.
        if (control->getTag() == -1) {
            EXPECT_NE(dynamic_cast<CTextLabel*>(control), nullptr) << "only labels and titles go without a tag";
            continue;
        }
        const ControlBinding* binding = gui->getControlBinding(control->getTag());
        ASSERT_NE(binding, nullptr) << control->getTag();
        EXPECT_TRUE(binding->hasParameter) << control->getTag();
        // A control appears exactly once in its binding's list: not missing and not registered
        // twice.
        EXPECT_EQ(std::count(binding->controls.begin(), binding->controls.end(), control), 1);
        ++bound;
    }
    EXPECT_GT(bound, 150u) << "every knob, field, switch and menu of the eleven pages";
    // The connector was opened once for the one editor open.
    EXPECT_EQ(connector->opened, 1);
}

TEST_F(EditorOnShippedDescription, ScaleStepsGiveTheEditorsSixSizes)
{
    gui->setWindowFrame(&windowFrame);
    // The sizes are 890 × 525 times each step's widened float zoom, e.g. 890 × 0.6499999761581421
    // = 578.4999787807465 for index 0.
    const double expected[][2] = {{578.4999787807465, 341.24998748302460}, {667.5, 393.75}, {756.4999681711197, 446.24998122453690},
                                  {890, 525},                              {1112.5, 656.25}, {1335, 787.5}};
    for (int32_t index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        gui->applyGuiScale(index);
        EXPECT_DOUBLE_EQ(windowFrame.sizes.back().right, expected[index][0]);
        EXPECT_DOUBLE_EQ(windowFrame.sizes.back().bottom, expected[index][1]);
        EXPECT_DOUBLE_EQ(frame()->getViewSize().getWidth(), expected[index][0]);
    }
}

TEST_F(EditorOnShippedDescription, SegmentKShowsPageKAndEveryPageSurvivesTheHostRoundTrip)
{
    auto* selector = control<CSegmentButton>(m_uVIEW);
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->getSegmentCount(), 12u);
    EXPECT_EQ(pages()->getCurrentViewIndex(), 0);
    for (uint32_t k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        // The twelve segments split the 890-pixel selector evenly; (k − 5.5) × 890 / 12 from the
        // centre lands mid-segment, e.g. k = 0 at about −408.
        platform()->click(centreOf(selector) + CPoint((k - 5.5) * 890.0 / 12, 0));
        EXPECT_EQ(pages()->getCurrentViewIndex(), static_cast<int32_t>(k));
        if (k == 0)
            continue;  // already selected: no change to report
        ASSERT_FALSE(connector->changes.empty());
        const float reported = static_cast<float>(connector->changes.back().actual);

        ControlBinding* page = gui->getControlBinding(m_uVIEW);
        // Resetting to page 0 first makes the next update a real change, so the page switch is
        // proven to follow the reported value as it comes back from the host.
        page->updateControls(0.f, nullptr);
        EXPECT_EQ(pages()->getCurrentViewIndex(), 0);
        page->updateControls(reported, nullptr);  // the value as it comes back from the host
        EXPECT_EQ(pages()->getCurrentViewIndex(), static_cast<int32_t>(k));
    }
}

TEST_F(EditorOnShippedDescription, MainPageRendersTheKnobsOverThePageBackground)
{
    const std::string png = std::string(EDITOR_TEST_OUTPUT) + "/shipped_main_page.png";
    ASSERT_TRUE(platform()->writePNG(png));
    cairo_surface_t* image = platform()->snapshot();
    ASSERT_EQ(cairo_image_surface_get_width(image), 890);
    ASSERT_EQ(cairo_image_surface_get_height(image), 525);
    // The page is no flat colour: bitmaps and text were drawn.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::set<uint32_t> colours;
    // Sampling every seventh pixel; each pixel is read as one 32-bit word, four bytes per pixel,
    // per row stride.
    for (int y = 0; y < 504; y += 7)
        for (int x = 0; x < 890; x += 7)
            colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
    // More than 50 distinct sampled colours rules out a blank or single-colour page.
    EXPECT_GT(colours.size(), 50u);
}

} // namespace

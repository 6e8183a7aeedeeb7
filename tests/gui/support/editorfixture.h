/*
 * Builds the description's editor into a headless frame, and gives tests views by type and
 * view-relative points in window pixels through the frame's scale transform. open must come before
 * find, windowRect, at and moved, which all read frame. It closes any earlier frame first and
 * clears the controller after the first snapshot, so each test starts with an empty record.
 */
#pragma once
// The test description's "Editor" template built into a headless frame at a given scale,
// with a recording controller as the listener of every control.

#include <gtest/gtest.h>

#include <vector>

#include "gui/lib/cframe.h"
#include "gui/platform/headless/headlessframe.h"
#include "gui/platform/headless/manualclock.h"
#include "gui/uidescription/uidescription.h"
#include "support/headlessfixture.h"
#include "support/recordingcontroller.h"

namespace guitest {

// Parents come before their children, depth first, so index 0 of a type is the first such view in
// tree order.
inline void collectViews(VSTGUI::CView* view, std::vector<VSTGUI::CView*>& views)
{
    views.push_back(view);
    if (VSTGUI::CViewContainer* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collectViews(container->getView(i), views);
}

class EditorFixture : public ::testing::Test
{
protected:
    void open(double scale = 1.0)
    {
        close();
        description = VSTGUI::owned(new VSTGUI::UIDescription(VSTGUI::CResourceDescription("widgets.uidesc")));
        ASSERT_TRUE(description->parse());
        // The frame is 300 × 200 times the scale in window pixels; the transform below fits the
        // unscaled layout to it.
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 300 * scale, 200 * scale), &editor);
        ASSERT_TRUE(frame->open(nullptr, VSTGUI::PlatformType::kHeadless));
        frame->setTransform(VSTGUI::CGraphicsTransform().scale(scale, scale));
        VSTGUI::CView* root = description->createView("Editor", &controller);
        ASSERT_NE(root, nullptr);
        frame->addView(root);
        platform = VSTGUI::HeadlessFrame::of(frame);
        platform->snapshot();
        controller.clear();
    }
    void close()
    {
        if (frame)
            frame->forget();
        // Resetting both pointers makes a second close, such as TearDown after a test's own close,
        // do nothing.
        frame = nullptr;
        platform = nullptr;
    }
    void TearDown() override { close(); }

    template <typename T>
    T* find(std::size_t index = 0) const
    {
        std::vector<VSTGUI::CView*> all;
        collectViews(frame, all);
        std::vector<T*> typed;
        for (VSTGUI::CView* view : all)
            if (auto* t = dynamic_cast<T*>(view))
                typed.push_back(t);
        // An index past the number of views of that type gives null.
        return index < typed.size() ? typed[index] : nullptr;
    }
    // The view's rectangle in window pixels.
    VSTGUI::CRect windowRect(const VSTGUI::CView* view) const
    {
        const VSTGUI::CRect& r = view->getViewSize();
        const VSTGUI::CPoint a = frame->getTransform().transform(view->localToFrame(r.getTopLeft()));
        const VSTGUI::CPoint b = frame->getTransform().transform(view->localToFrame(r.getBottomRight()));
        return {a.x, a.y, b.x, b.y};
    }
    // A point given relative to the view's top-left corner (unscaled), in window pixels.
    VSTGUI::CPoint at(const VSTGUI::CView* view, double dx, double dy) const
    {
        return frame->getTransform().transform(view->localToFrame(view->getViewSize().getTopLeft() + VSTGUI::CPoint(dx, dy)));
    }
    // `dx`, `dy` unscaled pixels from the window point `p`.
    VSTGUI::CPoint moved(const VSTGUI::CPoint& p, double dx, double dy) const
    {
        // Only m11 is read, because the transform scales both axes alike: at scale 1.5, moved(p,
        // 10, 0) lies 15 pixels to the right.
        const double scale = frame->getTransform().m11;
        return {p.x + dx * scale, p.y + dy * scale};
    }
    void showPage(uint32_t page);

    TestEditor editor;
    RecordingController controller;
    VSTGUI::SharedPointer<VSTGUI::UIDescription> description;
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::HeadlessFrame* platform = nullptr;
};

} // namespace guitest

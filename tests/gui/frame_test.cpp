/*
 * Tests CFrame on a headless platform: how window mouse points map to unscaled view coordinates,
 * how invalidated areas become dirty window rectangles, when idle redraws, and what a snapshot
 * shows at each scale. ProbeView records the points and draws it receives. The observer and
 * controller helpers record what the frame reports as views are added, removed, hovered or
 * clicked. The remaining tests cover modal views, which take all mouse input, and tooltips, which
 * follow the headless clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cframe.h"
#include "gui/uidescription/icontroller.h"
#include "support/headlessfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;

namespace {

// Records the mouse points it receives and how often it is drawn.
class ProbeView : public CView
{
public:
    explicit ProbeView(const CRect& r) : CView(r) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        downs.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override
    {
        moves.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override
    {
        ups.push_back(where);
        return kMouseEventHandled;
    }
    void draw(CDrawContext* context) override
    {
        ++drawCount;
        context->setFillColor(colour);
        context->drawRect(getViewSize(), kDrawFilled);
        // Clearing the dirty flag after drawing lets idle skip this view until it is invalidated
        // or marked dirty again.
        setDirty(false);
    }
    std::vector<CPoint> downs, moves, ups;
    int drawCount = 0;
    // Red unless a test sets another colour; snapshot checks tell views apart by this colour.
    CColor colour = kRedCColor;
};

// Keeps every view the frame reports as added or removed, in the order reported.
class RemovalLog : public IViewAddedRemovedObserver
{
public:
    void onViewAdded(CFrame*, CView* view) override { added.push_back(view); }
    void onViewRemoved(CFrame*, CView* view) override { removed.push_back(view); }
    std::vector<CView*> added, removed;
};

class CountedController : public IController
{
public:
    // Counts up in the caller's integer when created and down when destroyed, so the test can see
    // whether the frame deleted it; the integer must outlive the controller.
    explicit CountedController(int& alive) : aliveCount(alive) { ++aliveCount; }
    ~CountedController() override { --aliveCount; }
    void valueChanged(CControl*) override {}

private:
    int& aliveCount;
};

using FrameTest = guitest::HeadlessFixture;

TEST_F(FrameTest, MousePointsReachViewsInUnscaledCoordinatesAtEveryScale)
{
    // Each scale gets a fresh frame, and the expected points stay the same because views see
    // unscaled coordinates.
    for (double scale : {0.65, 1.0, 1.5}) {
        openFrame(200, 100, scale);
        auto* group = new CViewContainer(CRect(50, 20, 150, 90));
        auto* probe = new ProbeView(CRect(10, 10, 60, 40));
        group->addView(probe);
        frame->addView(group);

        // Unscaled (70, 40) is probe-parent point (20, 20).
        platform->drag(toWindow(CPoint(70, 40)), toWindow(CPoint(90, 35)));
        ASSERT_EQ(probe->downs.size(), 1u) << scale;
        EXPECT_NEAR(probe->downs[0].x, 20, 1e-9);
        EXPECT_NEAR(probe->downs[0].y, 20, 1e-9);
        ASSERT_EQ(probe->moves.size(), 1u);
        // The drag end (90, 35) lands at parent point (40, 15), so the single move reports x 40
        // and y 15.
        EXPECT_NEAR(probe->moves[0].x, 40, 1e-9) << "a drag of 20 unscaled pixels, whatever the scale";
        EXPECT_NEAR(probe->moves[0].y, 15, 1e-9);
        ASSERT_EQ(probe->ups.size(), 1u);

        // (30, 30) lies left of the group, which starts at x 50.
        platform->click(toWindow(CPoint(30, 30)));
        EXPECT_EQ(probe->downs.size(), 1u) << "a click outside the view does not reach it";
        // Releases this frame and clears the pointer before the next pass opens another.
        frame->forget();
        frame = nullptr;
    }
}

TEST_F(FrameTest, DirtyRectanglesAreScaledAndRoundedOutward)
{
    openFrame(200, 100, 0.65);
    auto* probe = new ProbeView(CRect(10, 10, 21, 20));
    frame->addView(probe);
    // This first idle draws the new view and leaves nothing dirty, so the invalid() below is the
    // only source of the rectangle checked.
    frame->idle();
    ASSERT_FALSE(platform->hasDirtyRegion());

    probe->invalid();
    // Left and top round down and right and bottom round up: 6.5 becomes 6, 13.65 becomes 14, and
    // an exact 13 stays.
    ASSERT_EQ(platform->dirtyRectangles().size(), 1u);
    // 10·0.65 = 6.5, 21·0.65 = 13.65, 20·0.65 = 13.
    EXPECT_EQ(platform->dirtyRectangles()[0], CRect(6, 6, 14, 13));
}

TEST_F(FrameTest, IdleDrawsNothingUntilAViewChanges)
{
    openFrame(100, 100);
    auto* probe = new ProbeView(CRect(0, 0, 50, 50));
    frame->addView(probe);
    frame->idle();
    const auto drawn = platform->drawnRectangleCount();
    const int probeDraws = probe->drawCount;

    for (int i = 0; i < 5; ++i)
        frame->idle();
    EXPECT_EQ(platform->drawnRectangleCount(), drawn);
    EXPECT_EQ(probe->drawCount, probeDraws);

    probe->setDirty(true);
    // One dirty view gives exactly one drawn rectangle and one draw call.
    frame->idle();
    EXPECT_EQ(probe->drawCount, probeDraws + 1);
    EXPECT_EQ(platform->drawnRectangleCount(), drawn + 1);
}

TEST_F(FrameTest, SnapshotShowsTheDrawnTreeAtTheFrameScale)
{
    openFrame(100, 50, 1.5);
    auto* back = new CViewContainer(CRect(0, 0, 100, 50));
    back->setBackgroundColor(kBlueCColor);
    auto* probe = new ProbeView(CRect(20, 10, 40, 30));
    back->addView(probe);
    frame->addView(back);

    // At 1.5 the 100 by 50 frame is 150 by 75 pixels, and the probe (20, 10, 40, 30) covers pixels
    // 30 to 59 across and 15 to 44 down; the checks sit on both sides of its left and right edges.
    cairo_surface_t* image = platform->snapshot();
    ASSERT_EQ(cairo_image_surface_get_width(image), 150);
    ASSERT_EQ(cairo_image_surface_get_height(image), 75);
    EXPECT_EQ(guitest::pixelAt(image, 31, 16), kRedCColor);  // inside (30..60, 15..45)
    EXPECT_EQ(guitest::pixelAt(image, 59, 44), kRedCColor);
    EXPECT_EQ(guitest::pixelAt(image, 29, 16), kBlueCColor);
    EXPECT_EQ(guitest::pixelAt(image, 60, 44), kBlueCColor);
}

TEST_F(FrameTest, EachDirtyRectangleIsClearedInWindowPixelsWhateverTheOneBeforeItDrew)
{
    // Two views changed in one turn, the lower one first: drawing it leaves the frame's scale on
    // the drawing surface, and the upper one's area was once cleared through that scale, which
    // wiped the lower view just drawn (a page turned by the host at 125 % left the page
    // selector below it blank).
    for (const double scale : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        openFrame(100, 60, scale);
        auto* upper = new ProbeView(CRect(0, 0, 100, 30));
        auto* lower = new ProbeView(CRect(0, 40, 100, 60));
        upper->colour = kBlueCColor;
        frame->addView(upper);
        frame->addView(lower);
        frame->idle();

        lower->invalid();
        upper->invalid();
        // The two areas stay separate rectangles, and the single idle below must draw both of
        // them.
        ASSERT_EQ(platform->dirtyRectangles().size(), 2u);
        frame->idle();
        cairo_surface_t* image = platform->snapshot();
        // Unscaled y 50 lies inside the lower view, which keeps its default red; y 15 lies inside
        // the upper, blue view.
        EXPECT_EQ(guitest::pixelAt(image, static_cast<int>(50 * scale), static_cast<int>(50 * scale)), kRedCColor);
        EXPECT_EQ(guitest::pixelAt(image, static_cast<int>(50 * scale), static_cast<int>(15 * scale)), kBlueCColor);
        frame->forget();
        frame = nullptr;
    }
}

TEST_F(FrameTest, RemovedObserverHearsEveryViewLeavingTheTreeAndTheSubControllerDies)
{
    openFrame(100, 100);
    RemovalLog log;
    frame->registerViewAddedRemovedObserver(&log);
    int controllersAlive = 0;

    auto* outer = new CViewContainer(CRect(0, 0, 100, 100));
    auto* inner = new CViewContainer(CRect(0, 0, 50, 50));
    auto* a = new CView(CRect(0, 0, 10, 10));
    auto* b = new CView(CRect(10, 0, 20, 10));
    inner->addView(a);
    inner->addView(b);
    outer->addView(inner);
    // The controller belongs to outer, and the frame must delete it when outer leaves the tree.
    outer->setSubController(new CountedController(controllersAlive));
    frame->addView(outer);
    EXPECT_EQ(log.added.size(), 4u);
    EXPECT_EQ(controllersAlive, 1);

    frame->removeAll();
    EXPECT_EQ(log.removed.size(), 4u);
    // Removal order is not checked, only that each of the four views was reported.
    for (CView* view : {static_cast<CView*>(outer), static_cast<CView*>(inner), a, b})
        EXPECT_NE(std::find(log.removed.begin(), log.removed.end(), view), log.removed.end());
    EXPECT_EQ(controllersAlive, 0) << "the sub-controller goes with its view";
}

TEST_F(FrameTest, ModalViewTakesTheMouseUntilRemoved)
{
    openFrame(100, 100);
    auto* below = new ProbeView(CRect(0, 0, 100, 100));
    frame->addView(below);
    auto* modal = new ProbeView(CRect(60, 60, 90, 90));
    // modal is handed to the frame, not added as a child; setModalView returns true when the frame
    // accepts it.
    ASSERT_TRUE(frame->setModalView(modal));

    platform->click(CPoint(10, 10));
    EXPECT_TRUE(below->downs.empty());
    EXPECT_EQ(modal->downs.size(), 1u) << "even a click outside goes to the modal view";

    frame->setModalView(nullptr);
    // Clearing the modal view leaves only the one child added before it.
    EXPECT_EQ(frame->getNbViews(), 1u);
    platform->click(CPoint(10, 10));
    EXPECT_EQ(below->downs.size(), 1u);
}

class MouseLog : public IMouseObserver
{
public:
    void onMouseEntered(CView* view, CFrame*) override { entered.push_back(view); }
    void onMouseExited(CView* view, CFrame*) override { exited.push_back(view); }
    CMouseEventResult onMouseDown(CFrame*, const CPoint& where, const CButtonState&) override
    {
        downs.push_back(where);
        // The return value decides whether the frame goes on to deliver the click to the views.
        return swallowClicks ? kMouseEventHandled : kMouseEventNotHandled;
    }
    std::vector<CView*> entered, exited;
    std::vector<CPoint> downs;
    bool swallowClicks = false;
};

TEST_F(FrameTest, MouseObserverSeesClicksFirstAndHoverChanges)
{
    openFrame(200, 100, 1.5);
    auto* left = new ProbeView(CRect(0, 0, 100, 100));
    auto* right = new ProbeView(CRect(100, 0, 200, 100));
    frame->addView(left);
    frame->addView(right);
    MouseLog log;
    frame->registerMouseObserver(&log);

    platform->click(toWindow(CPoint(50, 50)));
    ASSERT_EQ(log.downs.size(), 1u);
    // At scale 1.5 the window point is converted back, so the observer sees the unscaled (50, 50).
    EXPECT_EQ(log.downs[0], CPoint(50, 50)) << "observers get frame coordinates";
    EXPECT_EQ(left->downs.size(), 1u);
    log.swallowClicks = true;
    platform->click(toWindow(CPoint(50, 50)));
    EXPECT_EQ(left->downs.size(), 1u) << "a handled observer stops the click";

    // The first move enters left; the second leaves it for right, giving two entries and one exit.
    platform->mouseMoved(toWindow(CPoint(50, 50)));
    platform->mouseMoved(toWindow(CPoint(150, 50)));
    EXPECT_EQ(log.entered, (std::vector<CView*>{left, right}));
    EXPECT_EQ(log.exited, (std::vector<CView*>{left}));
    frame->unregisterMouseObserver(&log);
}

TEST_F(FrameTest, TooltipAppearsAfterTheDelayOnlyWhenEnabled)
{
    openFrame(200, 100);
    auto* view = new ProbeView(CRect(10, 10, 60, 60));
    view->setTooltipText("Gain of the first stage");
    frame->addView(view);

    // Tooltips are switched on with a 1000-millisecond delay, measured on the headless clock.
    frame->enableTooltips(true, 1000);
    platform->mouseMoved(CPoint(20, 20));
    Headless::clock().advance(999);
    // 999 milliseconds after the hover, the probe is still the only view.
    EXPECT_EQ(frame->getNbViews(), 1u);
    Headless::clock().advance(1);
    EXPECT_EQ(frame->getNbViews(), 2u) << "the tooltip box is shown";
    platform->mouseMoved(CPoint(150, 80));
    EXPECT_EQ(frame->getNbViews(), 1u) << "leaving the view hides it";

    // With tooltips disabled, none appears even at five times the earlier delay.
    frame->enableTooltips(false);
    platform->mouseMoved(CPoint(20, 20));
    Headless::clock().advance(5000);
    EXPECT_EQ(frame->getNbViews(), 1u);
}

} // namespace

/*
 * Implements the base view: it draws its background bitmap, passes redraw requests up the parent
 * chain, declines every event by default, and records its parent and frame through the
 * attached/removed handshake. Redraw requests only travel while the view is attached, visible and
 * has a parent.
 */
#include "gui/lib/cview.h"

#include "gui/lib/cbitmap.h"
#include "gui/lib/cframe.h"
#include "gui/lib/cviewcontainer.h"
#include "gui/uidescription/icontroller.h"

namespace VSTGUI {

CView::CView(const CRect& rect) : size(rect), mouseableArea(rect) {}

// Copies geometry, bitmaps, tooltip and flags; the parent, frame, attached state, dirty flag and
// sub-controller keep their defaults, so the copy must be attached before it can invalidate.
CView::CView(const CView& other)
    : CBaseObject(),
      size(other.size),
      mouseableArea(other.mouseableArea),
      background(other.background),
      disabledBackground(other.disabledBackground),
      tooltip(other.tooltip),
      alphaValue(other.alphaValue),
      mouseEnabled(other.mouseEnabled),
      visible(other.visible),
      transparent(other.transparent),
      wantsFocus(other.wantsFocus)
{
}

CView::~CView()
{
    destroySubController();
}

void CView::destroySubController()
{
    IController* controller = std::exchange(subController, nullptr);
    if (!controller)
        return;
    // A controller that is also reference-counted gives up one reference; any other is deleted.
    if (auto* counted = dynamic_cast<IReference*>(controller))
        counted->forget();
    else
        delete controller;
}

void CView::setSubController(IController* controller)
{
    // Without this check, setting the same controller twice would destroy it and then store the
    // dangling pointer.
    if (controller == subController)
        return;
    destroySubController();
    subController = controller;
}

void CView::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        bitmap->draw(context, size);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
    setDirty(false);
}

void CView::invalid()
{
    // The dirty flag is cleared first because this request replaces it, so invalidateDirtyViews
    // does not ask for this view again.
    setDirty(false);
    invalidRect(size);
}

void CView::invalidRect(const CRect& rect)
{
    if (attachedToFrame && isVisible() && parentView)
        parentView->invalidRect(rect);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    return mouseableArea.pointInside(where);
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    // The old area is invalidated before the change and the new area after it, so both repaint.
    // The mouseable area is reset to the new size, which drops any custom area.
    if (rect == size)
        return;
    if (invalidate)
        invalid();
    size = rect;
    mouseableArea = rect;
    if (invalidate)
        invalid();
}

CPoint CView::localToFrame(const CPoint& point) const
{
    CPoint p = point;
    // Walks up to the frame but not into it, applying each container's offset and transform from
    // the innermost parent outward; plain views on the way add nothing.
    for (CView* view = parentView; view && view != parentFrame; view = view->getParentView())
        if (CViewContainer* container = view->asViewContainer())
            p = container->getTransformToParent().transform(p);
    return p;
}

CPoint CView::frameToLocal(const CPoint& point) const
{
    CGraphicsTransform toFrame;
    for (CView* view = parentView; view && view != parentFrame; view = view->getParentView())
        if (CViewContainer* container = view->asViewContainer())
            toFrame = container->getTransformToParent() * toFrame;
    return toFrame.inverse().transform(point);
}

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    // invalidRect ignores invisible views, so hiding invalidates while still visible and showing
    // invalidates once visible.
    if (!state)
        invalid();
    visible = state;
    if (state)
        invalid();
}

void CView::setTransparency(bool state)
{
    if (transparent == state)
        return;
    transparent = state;
    invalid();
}

void CView::setAlphaValue(float alpha)
{
    if (alphaValue == alpha)
        return;
    // isVisible is false at alpha 0, so going from 0 to 0.5 requests only the second redraw and
    // going to 0 requests only the first.
    if (isVisible())
        invalid();
    alphaValue = alpha;
    if (isVisible())
        invalid();
}

void CView::setBackground(CBitmap* bitmap)
{
    background = bitmap;
    setDirty(true);
}

void CView::setDisabledBackground(CBitmap* bitmap)
{
    disabledBackground = bitmap;
    setDirty(true);
}

CBitmap* CView::getDrawBackground() const
{
    if (!mouseEnabled && disabledBackground)
        return disabledBackground;
    return background;
}

bool CView::attached(CView* parent)
{
    // An already attached view or a null parent returns false with no change; the frame comes from
    // the parent and is null if the parent has none.
    if (attachedToFrame || !parent)
        return false;
    parentView = parent;
    parentFrame = parent->getFrame();
    attachedToFrame = true;
    if (parentFrame)
        parentFrame->onViewAdded(this);
    return true;
}

bool CView::removed(CView*)
{
    if (!attachedToFrame)
        return false;
    if (parentFrame)
        parentFrame->onViewRemoved(this);
    parentView = nullptr;
    parentFrame = nullptr;
    attachedToFrame = false;
    return true;
}

IController* getViewController(const CView* view, bool deep)
{
    // Without deep only `view` itself is checked; with deep the loop climbs parents and returns
    // null once it passes the root.
    for (; view; view = deep ? view->getParentView() : nullptr)
        if (IController* controller = view->getSubController())
            return controller;
    return nullptr;
}

} // namespace VSTGUI

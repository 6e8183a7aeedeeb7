/*
 * Implements a view that keeps child views in its own coordinate space, which maps to the parent
 * through the origin offset and the container's transform. Children are drawn in vector order and
 * hit-tested in reverse, so later children sit on top. A mouse-down records the child that handled
 * it in mouseDownView, and moves and the release go only to that child. Attaching or removing the
 * container passes the same call on to every child.
 */
#include "gui/lib/cviewcontainer.h"

#include <algorithm>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cdrawcontext.h"

namespace VSTGUI {

CViewContainer::CViewContainer(const CRect& rect) : CView(rect) {}

CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other), backgroundColor(other.backgroundColor), transform(other.transform)
{
    for (CView* child : other.children)
        if (CView* copy = child->newCopy())
            children.push_back(copy);
}

CViewContainer::~CViewContainer()
{
    removeAll();
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    // Rejects null, a view that already has a parent, and a direct child that is already present.
    if (!view || view->getParentView() || isChild(view))
        return false;
    // A null or unknown `before` gives end(), so the view is appended on top.
    auto position = std::find(children.begin(), children.end(), before);
    children.insert(position, view);
    // Children of a detached container are attached later, by this container's attached().
    if (isAttached())
        view->attached(this);
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto position = std::find(children.begin(), children.end(), view);
    if (position == children.end())
        return false;
    view->invalid();
    children.erase(position);
    // Stops later move and up events from reaching a removed view.
    if (mouseDownView == view)
        mouseDownView = nullptr;
    if (view->isAttached())
        view->removed(this);
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    mouseDownView = nullptr;
    while (!children.empty()) {
        CView* view = children.front();
        children.erase(children.begin());
        if (view->isAttached())
            view->removed(this);
        if (withForget)
            view->forget();
    }
    return true;
}

bool CViewContainer::isChild(const CView* view, bool deep) const
{
    for (CView* child : children) {
        if (child == view)
            return true;
        if (deep)
            if (CViewContainer* container = child->asViewContainer(); container && container->isChild(view, true))
                return true;
    }
    return false;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const
{
    // The point is mapped into child space once. With deep, a hit container that has no matching
    // child is itself returned.
    const CPoint local = toLocal(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getViewSize().pointInside(local))
            continue;
        if (deep)
            if (CViewContainer* container = child->asViewContainer())
                if (CView* inner = container->getViewAt(local, true))
                    return inner;
        return child;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::setTransform(const CGraphicsTransform& t)
{
    if (t == transform)
        return;
    transform = t;
    invalid();
}

CGraphicsTransform CViewContainer::getTransformToParent() const
{
    return CGraphicsTransform().translate(size.left, size.top) * transform;
}

CRect CViewContainer::localBounds() const
{
    return transform.inverse().transform(CRect(0, 0, size.getWidth(), size.getHeight()));
}

void CViewContainer::invalidateDirtyViews()
{
    if (!isVisible())
        return;
    // A dirty container repaints in full, which covers its children, so they are not visited.
    if (CView::isDirty()) {
        invalid();
        return;
    }
    for (CView* child : children) {
        if (!child->isVisible())
            continue;
        // Nested containers recurse so that only their dirty descendants repaint; hidden subtrees
        // are skipped.
        if (CViewContainer* container = child->asViewContainer())
            container->invalidateDirtyViews();
        else if (child->isDirty())
            child->invalid();
    }
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, size);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    if (getTransparency())
        return;
    if (CBitmap* bitmap = getDrawBackground()) {
        bitmap->draw(context, CRect(0, 0, bitmap->getWidth(), bitmap->getHeight()));
        return;
    }
    context->setFillColor(backgroundColor);
    context->drawRect(rect, kDrawFilled);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect update(updateRect);
    // A request that does not overlap the container draws nothing and leaves the dirty flag as it
    // is.
    update.bound(size);
    if (update.isEmpty())
        return;
    // The context switches to child space for this scope. The update rectangle is converted the
    // same way, by removing the origin and inverting the transform, and is then bounded to the
    // local area.
    CDrawContext::Transform toLocalSpace(*context, getTransformToParent());
    CRect localUpdate = transform.inverse().transform(CRect(update).offset(-size.left, -size.top));
    localUpdate.bound(localBounds());

    context->saveGlobalState();
    context->setClipRect(localUpdate);
    drawBackgroundRect(context, localUpdate);
    // Alpha multiplies down the tree, so a child at 0.5 inside a container drawn at 0.5 draws at
    // 0.25.
    const float containerAlpha = context->getGlobalAlpha();
    for (CView* child : children) {
        if (!child->isVisible() || !child->checkUpdate(localUpdate))
            continue;
        CRect childUpdate(localUpdate);
        childUpdate.bound(child->getViewSize());
        context->setClipRect(childUpdate);
        context->setGlobalAlpha(containerAlpha * child->getAlphaValue());
        child->drawRect(context, childUpdate);
    }
    context->restoreGlobalState();
    setDirty(false);
}

void CViewContainer::invalid()
{
    // The whole rectangle is sent in parent coordinates directly; invalidRect expects child
    // coordinates and would map it a second time.
    setDirty(false);
    if (isAttached() && isVisible() && parentView)
        parentView->invalidRect(size);
}

void CViewContainer::invalidRect(const CRect& rect)
{
    if (!isAttached() || !isVisible() || !parentView)
        return;
    CRect onParent = getTransformToParent().transform(rect);
    onParent.bound(size);
    if (!onParent.isEmpty())
        parentView->invalidRect(onParent);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CPoint local = toLocal(where);
    // Loops over a copy of shared pointers, so a handler that adds or removes views does not
    // disturb the loop or free a child during its call.
    for (const SharedPointer<CView>& child : std::vector<SharedPointer<CView>>(children.rbegin(), children.rend())) {
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        CPoint childPoint = local;
        const CMouseEventResult result = child->onMouseDown(childPoint, buttons);
        if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
            continue;
        // Only a plain handled result from a child that is still present makes that child the
        // target of later moves.
        if (result == kMouseEventHandled && isChild(child))
            mouseDownView = child;
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    // Keeps the target alive, since its handler may remove it.
    SharedPointer<CView> target(mouseDownView);
    CPoint childPoint = toLocal(where);
    const CMouseEventResult result = target->onMouseMoved(childPoint, buttons);
    // Tracking ends, unless the call already changed the target, and the parent sees a plain
    // handled answer.
    if (result == kMouseMoveEventHandledButDontNeedMoreEvents) {
        if (mouseDownView == target)
            mouseDownView = nullptr;
        return kMouseEventHandled;
    }
    return result;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> target(mouseDownView);
    mouseDownView = nullptr;
    CPoint childPoint = toLocal(where);
    return target->onMouseUp(childPoint, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    const CPoint local = toLocal(where);
    for (const SharedPointer<CView>& child : std::vector<SharedPointer<CView>>(children.rbegin(), children.rend())) {
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        if (child->onWheel(local, axis, distance, buttons))
            return true;
    }
    return false;
}

bool CViewContainer::attached(CView* parent)
{
    // The base call runs first so that children read this container's frame when they attach.
    if (!CView::attached(parent))
        return false;
    for (CView* child : std::vector<CView*>(children))
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached())
        return false;
    // Children are removed before this container's own links are cleared, the reverse of the order
    // used when attaching.
    for (CView* child : std::vector<CView*>(children))
        child->removed(this);
    mouseDownView = nullptr;
    return CView::removed(parent);
}

} // namespace VSTGUI

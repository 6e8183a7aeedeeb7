/*
 * The root container of a view tree: it takes events from the platform window and passes them to a
 * modal view when there is one, otherwise to mouse observers or keyboard hooks, and then to
 * ordinary container handling or the focus view. It tracks the focus, modal, hover and mouse-down
 * views, turns invalid rectangles into window pixels and draws a focus ring over the children.
 * Observer lists are copied before each loop so a callback can unregister itself, and each
 * platform entry holds a SharedPointer to the frame so a handler that closes it does not free it
 * mid-call. onViewRemoved clears any tracked pointer to a removed view.
 */
#include "gui/lib/cframe.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/tooltipsupport.h"

namespace VSTGUI {

namespace {
// Null and already listed items are ignored.
template <typename T>
void addOnce(std::vector<T*>& list, T* item)
{
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Removes every copy; an item not listed changes nothing.
template <typename T>
void removeItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

CFrame::CFrame(const CRect& rect, VSTGUIEditorInterface* editorInterface)
    : CViewContainer(rect), editor(editorInterface), tooltips(std::make_unique<TooltipSupport>(*this))
{
    // The frame is the root of its tree and counts as attached from the start, so views
    // added to it are attached (and reported to the observers) at once.
    parentFrame = this;
    attachedToFrame = true;
}

CFrame::~CFrame()
{
    // Focus and modal pointers are cleared and the views removed before the platform frame goes,
    // then the observer lists are emptied.
    tooltips->hide();
    modalView = nullptr;
    focusView = nullptr;
    removeAll();
    platformFrame.reset();
    mouseObservers.clear();
    keyboardHooks.clear();
    viewObservers.clear();
    parentFrame = nullptr;
    attachedToFrame = false;
}

bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config)
{
    // A frame already open stays as it is and the call fails; on success the whole frame is
    // invalidated so the first paint covers it.
    if (platformFrame)
        return false;
    platformFrame = createPlatformFrame(this, size, parent, type, config);
    if (platformFrame)
        platformFrame->invalidRect(size);
    return platformFrame != nullptr;
}

void CFrame::close()
{
    tooltips->hide();
    removeAll();
    platformFrame.reset();
    // forget drops a reference, so the frame may be freed on return.
    forget();
}

int32_t CFrame::getKnobMode() const
{
    const int32_t mode = editor ? editor->getKnobMode() : -1;
    // No editor, or a mode of -1, gives circular.
    return mode == -1 ? kCircularMode : mode;
}

bool CFrame::beginEdit(int32_t index)
{
    return editor ? editor->beginEdit(index) : false;
}

bool CFrame::endEdit(int32_t index)
{
    return editor ? editor->endEdit(index) : false;
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    const CRect newSize(size.left, size.top, size.left + width, size.top + height);
    // An unchanged size succeeds without asking the editor; the editor may refuse, and then
    // nothing changes. The top-left corner stays put.
    if (newSize == size)
        return true;
    if (editor && !editor->beforeSizeChange(newSize, size))
        return false;
    size = newSize;
    mouseableArea = newSize;
    if (platformFrame)
        platformFrame->setSize(newSize);
    invalid();
    return true;
}

void CFrame::idle()
{
    // Views marked dirty become invalid rectangles first, so the platform's draw includes them.
    invalidateDirtyViews();
    if (platformFrame)
        platformFrame->drawDirtyRegion();
}

void CFrame::setFocusDrawingEnabled(bool state)
{
    if (focusDrawing == state)
        return;
    focusDrawing = state;
    invalidFocusRect(focusView);
}

CRect CFrame::windowRectOf(const CView* view) const
{
    // The view's rectangle goes corner by corner to frame coordinates, then through the frame's
    // transform to window pixels.
    CRect rect = view->getViewSize();
    const CPoint topLeft = view->localToFrame(rect.getTopLeft());
    const CPoint bottomRight = view->localToFrame(rect.getBottomRight());
    return getTransformToParent().transform(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
}

void CFrame::invalidFocusRect(CView* view)
{
    if (!view || !platformFrame)
        return;
    CRect rect = windowRectOf(view);
    // The ring is drawn focusWidth outside the view; growing by twice that plus one covers it with
    // margin for antialiased pixels: focusWidth 2 grows 5 on each side.
    const CCoord grow = focusWidth * 2 + 1;
    rect.extend(grow, grow);
    platformFrame->invalidRect(rect.roundOutward().bound(size));
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView)
        return;
    CView* previous = focusView;
    // focusView is switched before looseFocus and takeFocus, so both handlers already see the new
    // value.
    focusView = view;
    if (previous) {
        invalidFocusRect(previous);
        previous->looseFocus();
    }
    if (focusView) {
        if (platformFrame)
            platformFrame->takeKeyboardFocus();
        focusView->takeFocus();
        invalidFocusRect(focusView);
    }
}

bool CFrame::setModalView(CView* view)
{
    // Only one modal view at a time; a second fails while the first is set.
    if (view && modalView)
        return false;
    if (!view) {
        // Clearing modalView before removal means the frame no longer routes events to a view
        // being removed.
        if (CView* previous = std::exchange(modalView, nullptr))
            removeView(previous);
        return true;
    }
    // A view that cannot be added does not become modal.
    if (!addView(view))
        return false;
    modalView = view;
    view->invalid();
    return true;
}

void CFrame::enableTooltips(bool state, uint32_t delayMilliseconds)
{
    tooltips->setEnabled(state, delayMilliseconds);
}

bool CFrame::tooltipsEnabled() const
{
    return tooltips->isEnabled();
}

void CFrame::registerMouseObserver(IMouseObserver* observer)
{
    addOnce(mouseObservers, observer);
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer)
{
    removeItem(mouseObservers, observer);
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook)
{
    addOnce(keyboardHooks, hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook)
{
    removeItem(keyboardHooks, hook);
}

void CFrame::registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer)
{
    addOnce(viewObservers, observer);
}

void CFrame::unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer)
{
    removeItem(viewObservers, observer);
}

void CFrame::onViewAdded(CView* view)
{
    for (IViewAddedRemovedObserver* observer : std::vector<IViewAddedRemovedObserver*>(viewObservers))
        observer->onViewAdded(this, view);
}

void CFrame::onViewRemoved(CView* view)
{
    // Pointers to the removed view are cleared before observers hear of it, so the frame never
    // keeps one.
    if (view == focusView)
        focusView = nullptr;
    if (view == modalView)
        modalView = nullptr;
    if (view == hoverView)
        hoverView = nullptr;
    for (IViewAddedRemovedObserver* observer : std::vector<IViewAddedRemovedObserver*>(viewObservers))
        observer->onViewRemoved(this, view);
}

void CFrame::invalid()
{
    // Everything is invalidated at once, so the frame's own dirty flag is cleared.
    setDirty(false);
    if (platformFrame)
        platformFrame->invalidRect(CRect(size).roundOutward());
}

void CFrame::invalidRect(const CRect& rect)
{
    if (!platformFrame)
        return;
    // Child coordinates to window pixels, grown to whole pixels so partly covered pixels
    // are redrawn too.
    CRect windowRect = getTransformToParent().transform(rect).roundOutward();
    windowRect.bound(CRect(size).roundOutward());
    if (!windowRect.isEmpty())
        platformFrame->invalidRect(windowRect);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
    // The ring is drawn after the children so it lies on top; save and restore keep its settings
    // from leaking.
    if (!focusDrawing || !focusView)
        return;
    CRect focusRect = windowRectOf(focusView);
    focusRect.extend(focusWidth, focusWidth);
    context->saveGlobalState();
    context->setClipRect(updateRect);
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(focusWidth);
    context->setFrameColor(focusColor);
    context->drawRect(focusRect, kDrawStroked);
    context->restoreGlobalState();
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    drawRect(context, rect);
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepAlive(this);
    tooltips->hide();
    if (modalView) {
        SharedPointer<CView> modal(modalView);
        CPoint local = toLocal(where);
        const CMouseEventResult result = modal->onMouseDown(local, buttons);
        // The modal view becomes the mouse-down view only if it handled the click and is still
        // modal afterwards.
        if (result == kMouseEventHandled && modalView == modal)
            mouseDownView = modal;
        return result;
    }
    const CPoint framePoint = toLocal(where);
    for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
        if (observer->onMouseDown(this, framePoint, buttons) == kMouseEventHandled)
            return kMouseEventHandled;
    // A click outside the focus view drops the focus before normal handling.
    if (focusView && getViewAt(where, true) != focusView)
        setFocusView(nullptr);
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepAlive(this);
    // During a drag, moves skip modal handling, observers and hover changes.
    if (mouseDownView)
        return onMouseMoved(where, buttons);
    if (modalView) {
        SharedPointer<CView> modal(modalView);
        CPoint local = toLocal(where);
        return modal->onMouseMoved(local, buttons);
    }
    const CPoint framePoint = toLocal(where);
    for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
        if (observer->onMouseMoved(this, framePoint, buttons) == kMouseEventHandled)
            return kMouseEventHandled;
    updateHoverView(where, buttons);
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepAlive(this);
    return onMouseUp(where, buttons);
}

void CFrame::platformOnMouseExited()
{
    tooltips->hide();
    if (CView* previous = std::exchange(hoverView, nullptr)) {
        CPoint none;
        // The mouse left the window, so the exit carries no meaningful position.
        previous->onMouseExited(none, CButtonState());
        for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(previous, this);
    }
}

void CFrame::updateHoverView(const CPoint& windowPoint, const CButtonState& buttons)
{
    CView* hovered = getViewAt(windowPoint, true);
    // Hovering the tooltip itself changes nothing.
    if (hovered == tooltips->getTooltipView())
        return;
    // Tooltip support hears every hover, even over the same view.
    tooltips->onHover(hovered, toLocal(windowPoint));
    if (hovered == hoverView)
        return;
    CPoint local = hovered ? hovered->frameToLocal(toLocal(windowPoint)) : CPoint();
    // The previous view gets its exit before the new one gets its enter.
    if (CView* previous = std::exchange(hoverView, hovered)) {
        CPoint previousLocal = previous->frameToLocal(toLocal(windowPoint));
        previous->onMouseExited(previousLocal, buttons);
        for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(previous, this);
    }
    if (hovered) {
        hovered->onMouseEntered(local, buttons);
        for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseEntered(hovered, this);
    }
}

bool CFrame::platformOnMouseWheel(const CPoint& where, CMouseWheelAxis axis, float distance, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepAlive(this);
    tooltips->hide();
    // Wheel events are dropped while a modal view is set.
    if (modalView)
        return false;
    return onWheel(where, axis, distance, buttons);
}

bool CFrame::platformOnKeyDown(VstKeyCode& keyCode)
{
    SharedPointer<CFrame> keepAlive(this);
    if (modalView) {
        SharedPointer<CView> modal(modalView);
        // A modal view takes every key; a result of -1 means not handled.
        return modal->onKeyDown(keyCode) != -1;
    }
    for (IKeyboardHook* hook : std::vector<IKeyboardHook*>(keyboardHooks))
        if (hook->onKeyDown(keyCode, this) != -1)
            return true;
    if (focusView) {
        SharedPointer<CView> focused(focusView);
        return focused->onKeyDown(keyCode) != -1;
    }
    return false;
}

bool CFrame::platformOnKeyUp(VstKeyCode& keyCode)
{
    SharedPointer<CFrame> keepAlive(this);
    if (modalView) {
        SharedPointer<CView> modal(modalView);
        // Key-up follows the same order as key-down: modal view, hooks, then focus view.
        return modal->onKeyUp(keyCode) != -1;
    }
    for (IKeyboardHook* hook : std::vector<IKeyboardHook*>(keyboardHooks))
        if (hook->onKeyUp(keyCode, this) != -1)
            return true;
    if (focusView) {
        SharedPointer<CView> focused(focusView);
        return focused->onKeyUp(keyCode) != -1;
    }
    return false;
}

} // namespace VSTGUI

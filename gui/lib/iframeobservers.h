#pragma once
// Observers a frame calls: mouse traffic, keys before the focused view, views entering
// and leaving the tree.

#include "gui/lib/cbuttonstate.h"
#include "gui/lib/cpoint.h"
#include "gui/lib/vstkeycode.h"

namespace VSTGUI {

class CFrame;
class CView;

class IMouseObserver
{
public:
    virtual ~IMouseObserver() = default;
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    // `where` is in frame coordinates. Answering kMouseEventHandled stops the event.
    virtual CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where, const CButtonState& buttons)
    {
        (void)frame, (void)where, (void)buttons;
        return kMouseEventNotHandled;
    }
    virtual CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where, const CButtonState& buttons)
    {
        (void)frame, (void)where, (void)buttons;
        return kMouseEventNotHandled;
    }
};

class IKeyboardHook
{
public:
    virtual ~IKeyboardHook() = default;
    // Answer -1 to let the key go on to the focused view.
    virtual int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
    virtual int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) = 0;
};

class IViewAddedRemovedObserver
{
public:
    virtual ~IViewAddedRemovedObserver() = default;
    // Called for every view that enters or leaves the frame's tree, descendants included.
    virtual void onViewAdded(CFrame* frame, CView* view) = 0;
    virtual void onViewRemoved(CFrame* frame, CView* view) = 0;
};

} // namespace VSTGUI

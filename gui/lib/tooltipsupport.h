#pragma once
// Shows a view's tooltip text in a small box near the pointer once the pointer has rested
// on the view for the frame's tooltip delay; any click or move elsewhere hides it.

#include "gui/lib/cpoint.h"
#include "gui/lib/sharedpointer.h"

namespace VSTGUI {

class CFrame;
class CView;
class CVSTGUITimer;

class TooltipSupport
{
public:
    explicit TooltipSupport(CFrame& frame);
    ~TooltipSupport();
    TooltipSupport(const TooltipSupport&) = delete;
    TooltipSupport& operator=(const TooltipSupport&) = delete;

    void setEnabled(bool state, uint32_t delayMilliseconds);
    bool isEnabled() const { return enabled; }
    // The pointer rests over `view` at `framePoint` (frame coordinates).
    void onHover(CView* view, const CPoint& framePoint);
    void hide();
    // The tooltip box, while shown.
    CView* getTooltipView() const { return tooltipView; }

private:
    void show();

    CFrame& frame;
    SharedPointer<CVSTGUITimer> timer;
    CView* hoveredView = nullptr;
    CView* tooltipView = nullptr;
    CPoint hoverPoint;
    uint32_t delay = 1000;
    bool enabled = false;
};

} // namespace VSTGUI

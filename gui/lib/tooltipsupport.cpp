/*
 * Shows a tooltip for the hovered view after a delay. onHover starts a timer whose first tick
 * calls show, which adds a TooltipView to the frame just below the pointer; hide stops the timer
 * and removes that view, and disabling hides it at once.
 */
#include "gui/lib/tooltipsupport.h"

#include <algorithm>

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cframe.h"
#include "gui/lib/cvstguitimer.h"
#include "gui/lib/platform/textlayout.h"

namespace VSTGUI {

namespace {
class TooltipView : public CView
{
public:
    // Mouse input is disabled on the tooltip view, so it takes no clicks.
    TooltipView(const CRect& rect, const UTF8String& text) : CView(rect), text(text) { setMouseEnabled(false); }

    void draw(CDrawContext* context) override
    {
        context->setFillColor(CColor(255, 255, 225));
        context->setFrameColor(kBlackCColor);
        context->setLineWidth(1);
        context->drawRect(getViewSize(), kDrawFilledAndStroked);
        context->setFont(kNormalFontSmall);
        context->setFontColor(kBlackCColor);
        context->drawString(text, getViewSize(), kCenterText);
        setDirty(false);
    }

private:
    UTF8String text;
};

constexpr CCoord kPadding = 4;
constexpr CCoord kHeight = 18;
} // namespace

TooltipSupport::TooltipSupport(CFrame& f) : frame(f) {}

TooltipSupport::~TooltipSupport()
{
    if (timer)
        timer->stop();
}

void TooltipSupport::setEnabled(bool state, uint32_t delayMilliseconds)
{
    enabled = state;
    delay = delayMilliseconds;
    if (!state)
        hide();
}

void TooltipSupport::onHover(CView* view, const CPoint& framePoint)
{
    // Staying over the view whose tooltip is already up keeps the tooltip; any other hover hides
    // it and starts over.
    if (view == hoveredView && tooltipView)
        return;
    hide();
    hoveredView = view;
    hoverPoint = framePoint;
    if (!enabled || !view || view->getTooltipText().empty())
        return;
    // Assigning a new timer releases the previous one. The callback uses this, so the destructor
    // stops the timer.
    timer = owned(new CVSTGUITimer(
        [this](CVSTGUITimer* t) {
            t->stop();
            show();
        },
        delay, true));
}

void TooltipSupport::show()
{
    if (!hoveredView || hoveredView->getTooltipText().empty() || tooltipView)
        return;
    const UTF8String& text = hoveredView->getTooltipText();
    const CCoord width = TextLayout::measure(*kNormalFontSmall, text.getString()).width + 2 * kPadding;
    // The box starts 20 below the pointer and is as wide as the text plus 4 on each side: text 60
    // wide at pointer 100,50 gives a box from 100,70 to 168,88.
    CRect box(hoverPoint.x, hoverPoint.y + 20, hoverPoint.x + width, hoverPoint.y + 20 + kHeight);
    tooltipView = new TooltipView(box, text);
    frame.addView(tooltipView);
    tooltipView->invalid();
}

void TooltipSupport::hide()
{
    if (timer)
        timer->stop();
    if (CView* view = std::exchange(tooltipView, nullptr))
        frame.removeView(view);
}

} // namespace VSTGUI

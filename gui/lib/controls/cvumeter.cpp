/*
 * Draws a level meter from two bitmaps. draw turns the value into a fraction of the range, and
 * litLength snaps that fraction to whole LEDs. The on and off bitmaps are each drawn over their
 * part of the view. The setters only store a value and mark the view dirty.
 */
#include "gui/lib/controls/cvumeter.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cbitmap.h"

namespace VSTGUI {

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* off, int32_t leds, int32_t s)
    : CControl(size, nullptr, -1, onBitmap), offBitmap(off), ledCount(leds), style(s), rectOn(size), rectOff(size)
{
    setWantsFocus(false);
}

void CVuMeter::setOffBitmap(CBitmap* bitmap)
{
    offBitmap = bitmap;
    setDirty(true);
}

void CVuMeter::setNbLed(int32_t count)
{
    ledCount = count;
    setDirty(true);
}

void CVuMeter::setStyle(int32_t newStyle)
{
    style = newStyle;
    setDirty(true);
}

void CVuMeter::setViewSize(const CRect& rect, bool invalidate)
{
    CControl::setViewSize(rect, invalidate);
    rectOn = getViewSize();
    rectOff = getViewSize();
}

CCoord CVuMeter::litLength(CCoord length, float fraction) const
{
    if (ledCount <= 0)
        return 0;
    // Rounds to whole LEDs, then to pixels: 10 LEDs at 0.47 light 5, so a 200-pixel bar lights
    // 100; results under 1 pixel count as 0.
    const double leds = std::floor(ledCount * fraction + 0.5) / ledCount;
    const CCoord pixels = std::floor(length * leds + 0.5);
    return pixels < 1 ? 0 : pixels;
}

void CVuMeter::draw(CDrawContext* context)
{
    CBitmap* onBitmap = getBackground();
    if (!onBitmap) {
        CView::setDirty(false);
        return;
    }
    bounceValue();
    const float shown = std::max(value, getOldValue() - decreaseValue);
    setOldValue(shown);
    const float fraction = std::clamp(getRange() != 0 ? (shown - getMin()) / getRange() : 0.f, 0.f, 1.f);

    CRect on(rectOn);
    CRect off(rectOff);
    CPoint onOffset;
    CPoint offOffset;
    // A vertical meter fills from the bottom: the unlit height is taken off the top, and the on
    // bitmap is read from that same offset.
    if (style & kHorizontal) {
        const CCoord lit = litLength(onBitmap->getWidth(), fraction);
        offOffset.x = lit;
        off.left += lit;
        on.right = on.left + lit;
    } else {
        const CCoord unlit = litLength(onBitmap->getHeight(), 1.f - fraction);
        onOffset.y = unlit;
        off.bottom = off.top + unlit;
        on.top += unlit;
    }
    if (offBitmap)
        offBitmap->draw(context, off, offOffset);
    onBitmap->draw(context, on, onOffset);
    // Keep the shown value as the old value: the meter stays dirty while it decays.
    CView::setDirty(false);
}

} // namespace VSTGUI

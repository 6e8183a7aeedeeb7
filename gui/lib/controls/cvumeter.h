#pragma once
// A meter drawn as a bar of LEDs: the "on" bitmap (the background) for the lit part and
// the "off" bitmap for the rest, snapped to whole LEDs. The shown value falls by at most
// the decrease step per redraw, so a falling level decays over several redraws.

#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CVuMeter : public CControl
{
public:
    enum Style : int32_t
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
    };

    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t ledCount, int32_t style = kVertical);

    void setOffBitmap(CBitmap* bitmap);
    CBitmap* getOffBitmap() const { return offBitmap; }
    CBitmap* getOnBitmap() const { return getBackground(); }
    void setNbLed(int32_t count);
    int32_t getNbLed() const { return ledCount; }
    void setStyle(int32_t newStyle);
    int32_t getStyle() const { return style; }
    void setDecreaseStepValue(float step) { decreaseValue = step; }
    float getDecreaseStepValue() const { return decreaseValue; }

    void setViewSize(const CRect& rect, bool invalidate = true) override;
    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CVuMeter(*this); }

protected:
    // Pixels of a bar of length `length` lit for the fraction `fraction`, snapped to LEDs.
    CCoord litLength(CCoord length, float fraction) const;

    SharedPointer<CBitmap> offBitmap;
    int32_t ledCount;
    int32_t style;
    float decreaseValue = 0.1f;
    CRect rectOn;
    CRect rectOff;
};

} // namespace VSTGUI

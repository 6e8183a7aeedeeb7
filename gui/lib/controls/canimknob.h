#pragma once
// A knob drawn as one frame of a vertical film strip: frame
// floor(normalized × height × (frames − 1)) snapped down to a whole frame, or counted from
// the other end with the inverse-bitmap option.

#include "gui/lib/ccolor.h"
#include "gui/lib/controls/cknobbase.h"
#include "gui/lib/controls/imultibitmapcontrol.h"

namespace VSTGUI {

class CAnimKnob : public CKnobBase, public IMultiBitmapControl
{
public:
    // Frames as high as the view, as many as the bitmap holds.
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps, CCoord heightOfOneImage,
              CBitmap* background, const CPoint& offset = CPoint(0, 0));

    void setInverseBitmap(bool state) { inverseBitmap = state; }
    bool getInverseBitmap() const { return inverseBitmap; }
    // The offset into the strip of the frame for the current value.
    CPoint frameOffset() const;

    void setBackground(CBitmap* bitmap) override;
    // Explicit frame settings stay when the bitmap changes later.
    void setHeightOfOneImage(const CCoord& height) override;
    void setNumSubPixmaps(int32_t count) override;
    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CAnimKnob(*this); }

private:
    bool inverseBitmap = false;
    bool framesGiven = false;
};

// The knob drawn with vectors: a circle and a handle line.
class CKnob : public CKnobBase
{
public:
    CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr);
    void setColorHandle(const CColor& colour) { handleColour = colour; }
    const CColor& getColorHandle() const { return handleColour; }
    void setHandleLineWidth(CCoord width) { handleLineWidth = width; }
    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CKnob(*this); }

private:
    CColor handleColour = kWhiteCColor;
    CCoord handleLineWidth = 1;
};

} // namespace VSTGUI

#pragma once
// A slider: a handle bitmap moving over a background bitmap between two positions (pixels
// from the view's left or top edge). A press on the handle drags it from where it was
// grabbed; a press elsewhere jumps the handle's centre to the pointer. The zoom modifier
// makes the drag zoom-factor times finer; Control-click sets the default value.

#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CSlider : public CControl
{
public:
    enum Style : int32_t
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
        kLeft = 1 << 2,
        kRight = 1 << 3,
        kTop = 1 << 4,
        kBottom = 1 << 5,
    };

    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minimumPosition, int32_t maximumPosition,
            CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0), int32_t style = kLeft | kHorizontal);

    void setHandle(CBitmap* bitmap);
    CBitmap* getHandle() const { return handle; }
    void setOffsetHandle(const CPoint& offset);
    const CPoint& getOffsetHandle() const { return offsetHandle; }
    void setStyle(int32_t newStyle);
    int32_t getStyle() const { return style; }
    void setZoomFactor(float factor) { zoomFactor = factor; }
    float getZoomFactor() const { return zoomFactor; }
    void setHandleRange(CCoord minimumPosition, CCoord maximumPosition);

    // The handle's rectangle for the current value, in parent coordinates.
    CRect handleRect() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    CView* newCopy() const override { return new CSlider(*this); }

protected:
    bool isHorizontal() const { return (style & kHorizontal) != 0; }
    // Handle travel runs against the axis for sliders that start at the bottom or right.
    bool isInverse() const { return isHorizontal() ? (style & kRight) != 0 : (style & kBottom) != 0; }
    CCoord along(const CPoint& p) const { return isHorizontal() ? p.x : p.y; }
    CCoord handleLength() const;
    float normalizedAt(CCoord position) const;

    SharedPointer<CBitmap> handle;
    CPoint offsetHandle;
    int32_t style;
    float zoomFactor = 10.f;
    CCoord minPosition;
    CCoord handleTravel;
    CCoord dragStartPosition = 0;
    float dragStartNormalized = 0;
    CButtonState dragButtons;
};

class CHorizontalSlider : public CSlider
{
public:
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minimumPosition,
                      int32_t maximumPosition, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                      int32_t style = kLeft);
    CView* newCopy() const override { return new CHorizontalSlider(*this); }
};

class CVerticalSlider : public CSlider
{
public:
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minimumPosition,
                    int32_t maximumPosition, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                    int32_t style = kBottom);
    CView* newCopy() const override { return new CVerticalSlider(*this); }
};

} // namespace VSTGUI

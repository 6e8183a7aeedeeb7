/*
 * Registers creators for sliders, VU meters and XY pads. CSlider's apply rebuilds the style word
 * from orientation and reversal, then sets the handle bitmap, offsets and zoom. It then derives
 * the handle's travel from the slider's size at that moment and the handle's size. The horizontal
 * and vertical slider entries make their subclass but give no apply function of their own.
 */
#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/cslider.h"
#include "gui/lib/controls/cvumeter.h"
#include "gui/lib/controls/cxypad.h"
#include "gui/uidescription/creators/simplecreator.h"
#include "gui/uidescription/creators/viewcreators.h"

namespace VSTGUI {

namespace {
void applySlider(CSlider& slider, const AttributeReader& a)
{
    int32_t style = slider.getStyle();
    if (const std::string* orientation = a.text("orientation")) {
        // An orientation clears every direction bit and sets the default start side: vertical
        // grows from the bottom, and anything else grows horizontally from the left.
        style &= ~(CSlider::kHorizontal | CSlider::kVertical | CSlider::kLeft | CSlider::kRight | CSlider::kTop |
                   CSlider::kBottom);
        style |= *orientation == "vertical" ? (CSlider::kVertical | CSlider::kBottom)
                                            : (CSlider::kHorizontal | CSlider::kLeft);
    }
    bool reverse = false;
    // Reversal flips only the start side: horizontal then starts at the right, vertical at the
    // top. It works on the style as it stands, even without an orientation attribute.
    if (a.boolean("reverse-orientation", reverse) && reverse) {
        const bool horizontal = style & CSlider::kHorizontal;
        style &= ~(CSlider::kLeft | CSlider::kRight | CSlider::kTop | CSlider::kBottom);
        style |= horizontal ? CSlider::kRight : CSlider::kTop;
    }
    slider.setStyle(style);
    if (a.text("handle-bitmap"))
        slider.setHandle(a.bitmap("handle-bitmap"));
    CPoint offset;
    if (a.point("handle-offset", offset))
        slider.setOffsetHandle(offset);
    if (a.point("bitmap-offset", offset))
        slider.setBackOffset(offset);
    float zoom = 0;
    // Zoom is applied only when it parses. The initial 0 is never set on its own.
    if (a.number("zoom-factor", zoom))
        slider.setZoomFactor(zoom);
    // The handle travels the whole view, less its own length and offset.
    const CBitmap* handle = slider.getHandle();
    const bool horizontal = style & CSlider::kHorizontal;
    const CCoord length = horizontal ? slider.getWidth() : slider.getHeight();
    const CCoord handleLength = handle ? (horizontal ? handle->getWidth() : handle->getHeight()) : 0;
    const CCoord handleOffset = horizontal ? slider.getOffsetHandle().x : slider.getOffsetHandle().y;
    // Example: a horizontal slider 200 wide, with a handle 20 wide and a handle offset x of 5,
    // gets the range 0..170. Without a handle bitmap, the handle length counts as 0.
    slider.setHandleRange(0, length - handleLength - 2 * handleOffset);
}

void applyVuMeter(CVuMeter& meter, const AttributeReader& a)
{
    if (a.text("off-bitmap"))
        meter.setOffBitmap(a.bitmap("off-bitmap"));
    int32_t leds = 0;
    if (a.integer("num-led", leds))
        meter.setNbLed(leds);
    if (const std::string* orientation = a.text("orientation"))
        meter.setStyle(*orientation == "horizontal" ? CVuMeter::kHorizontal : CVuMeter::kVertical);
    float step = 0;
    if (a.number("decrease-step-value", step))
        meter.setDecreaseStepValue(step);
    // Setting the same size again runs the meter's size handling with the new LED count and style.
    meter.setViewSize(meter.getViewSize(), false);
}

void applyXYPad(CXYPad& pad, const AttributeReader& a)
{
    bool stop = false;
    if (a.boolean("stop-tracking-on-mouse-exit", stop))
        pad.setStopTrackingOnMouseExit(stop);
}

CView* makeSlider(const AttributeReader&)
{
    return new CSlider(CRect(), nullptr, -1, 0, 0, nullptr, nullptr);
}
} // namespace

void addSliderAndMeterCreators(UIViewFactory& factory)
{
    addCreator<CSlider>(factory, "CSlider", "CControl", makeSlider, applySlider);
    // Registered as SimpleCreator<CSlider> with a null apply function, so this entry's apply does
    // nothing and it only makes the subclass.
    addCreator<CSlider>(
        factory, "CHorizontalSlider", "CSlider",
        [](const AttributeReader&) -> CView* {
            return new CHorizontalSlider(CRect(), nullptr, -1, 0, 0, nullptr, nullptr);
        },
        nullptr);
    addCreator<CSlider>(
        factory, "CVerticalSlider", "CSlider",
        [](const AttributeReader&) -> CView* { return new CVerticalSlider(CRect(), nullptr, -1, 0, 0, nullptr, nullptr); },
        nullptr);
    // The VU meter's orientation, LED count and decrease step are read only when present.
    addCreator<CVuMeter>(
        factory, "CVuMeter", "CControl",
        [](const AttributeReader&) -> CView* { return new CVuMeter(CRect(), nullptr, nullptr, 0); }, applyVuMeter);
    addCreator<CXYPad>(
        factory, "CXYPad", "CParamDisplay", [](const AttributeReader&) -> CView* { return new CXYPad(CRect()); },
        applyXYPad);
}

} // namespace VSTGUI

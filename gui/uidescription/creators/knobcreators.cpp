/*
 * Registers creators for knobs and for bitmap-strip buttons. The knob base has no create function
 * and only applies angles, inset and zoom. The animated knob, the drawn knob and the on-off and
 * kick buttons each make a view; the animated knob and the two buttons share one helper for the
 * frame height and count.
 */
#include <numbers>

#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/ckickbutton.h"
#include "gui/lib/controls/conoffbutton.h"
#include "gui/uidescription/creators/simplecreator.h"
#include "gui/uidescription/creators/viewcreators.h"

namespace VSTGUI {

namespace {
// Example: 270 degrees times pi/180 gives about 4.712 radians.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.;

// Used for the animated knob and both buttons, each handled through its IMultiBitmapControl side.
void applyFrames(IMultiBitmapControl& control, const AttributeReader& a)
{
    double height = 0;
    if (a.number("height-of-one-image", height))
        control.setHeightOfOneImage(height);
    int32_t frames = 0;
    if (a.integer("sub-pixmaps", frames))
        control.setNumSubPixmaps(frames);
}

void applyKnobBase(CKnobBase& knob, const AttributeReader& a)
{
    double number = 0;
    // Angles are written in degrees.
    if (a.number("angle-start", number))
        knob.setStartAngle(static_cast<float>(number * kRadiansPerDegree));
    // The range is converted the same way. A start of 135 and a range of 270 give about 2.356 and
    // 4.712 radians.
    if (a.number("angle-range", number))
        knob.setRangeAngle(static_cast<float>(number * kRadiansPerDegree));
    if (a.number("value-inset", number))
        knob.setInsetValue(number);
    // Zoom is narrowed to float, while the inset is passed as the double read.
    if (a.number("zoom-factor", number))
        knob.setZoomFactor(static_cast<float>(number));
}

void applyAnimKnob(CAnimKnob& knob, const AttributeReader& a)
{
    applyFrames(knob, a);
    bool inverse = false;
    // Applied whenever the attribute parses, so "false" clears an earlier true.
    if (a.boolean("inverse-bitmap", inverse))
        knob.setInverseBitmap(inverse);
}

void applyKnob(CKnob& knob, const AttributeReader& a)
{
    CColor colour;
    // A colour name the description cannot resolve leaves the handle colour unchanged.
    if (a.color("handle-color", colour))
        knob.setColorHandle(colour);
    double width = 0;
    if (a.number("handle-line-width", width))
        knob.setHandleLineWidth(width);
}
} // namespace

void addKnobAndButtonCreators(UIViewFactory& factory)
{
    addCreator<CKnobBase>(factory, "CKnobBase", "CControl", nullptr, applyKnobBase);
    addCreator<CAnimKnob>(
        factory, "CAnimKnob", "CKnobBase",
        [](const AttributeReader&) -> CView* { return new CAnimKnob(CRect(), nullptr, -1, nullptr); }, applyAnimKnob);
    addCreator<CKnob>(
        factory, "CKnob", "CKnobBase", [](const AttributeReader&) -> CView* { return new CKnob(CRect(), nullptr, -1); },
        applyKnob);
    // Captureless lambdas convert to the ApplyFunction pointer type, which lets applyFrames serve
    // each button type.
    addCreator<COnOffButton>(
        factory, "COnOffButton", "CControl", [](const AttributeReader&) -> CView* { return new COnOffButton(CRect()); },
        [](COnOffButton& button, const AttributeReader& a) { applyFrames(button, a); });
    addCreator<CKickButton>(
        factory, "CKickButton", "CControl",
        [](const AttributeReader&) -> CView* { return new CKickButton(CRect(), nullptr, -1, nullptr); },
        [](CKickButton& button, const AttributeReader& a) { applyFrames(button, a); });
}

} // namespace VSTGUI

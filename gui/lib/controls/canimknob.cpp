/*
 * Draws two kinds of knob. CAnimKnob shows one frame of a vertical film strip, picked by
 * frameOffset from the normalized value, the frame height and the frame count; those two numbers
 * come from the bitmap and view heights unless given explicitly, and framesGiven keeps explicit
 * numbers when the background changes. CKnob draws its background and then a handle line from the
 * view's centre to the point valueToPoint gives.
 */
#include "gui/lib/controls/canimknob.h"

#include <cmath>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cdrawcontext.h"

namespace VSTGUI {

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* l, int32_t t, CBitmap* background, const CPoint& offset)
    : CKnobBase(size, l, t, background)
{
    setBackOffset(offset);
    // Without a bitmap the strip height passed on is 0.
    computeFramesFrom(background ? background->getHeight() : 0, size.getHeight());
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* l, int32_t t, int32_t frames, CCoord frameHeight,
                     CBitmap* background, const CPoint& offset)
    : CKnobBase(size, l, t, background), framesGiven(true)
{
    setBackOffset(offset);
    heightOfOneImage = frameHeight;
    subPixmaps = frames;
}

void CAnimKnob::setBackground(CBitmap* bitmap)
{
    CKnobBase::setBackground(bitmap);
    // Frames are worked out again from the new bitmap only when nobody set them by hand.
    if (bitmap && !framesGiven)
        computeFramesFrom(bitmap->getHeight(), getHeight());
}

void CAnimKnob::setHeightOfOneImage(const CCoord& height)
{
    IMultiBitmapControl::setHeightOfOneImage(height);
    framesGiven = true;
    setDirty(true);
}

void CAnimKnob::setNumSubPixmaps(int32_t count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    framesGiven = true;
    setDirty(true);
}

CPoint CAnimKnob::frameOffset() const
{
    CPoint offset;
    const float normalized = getValueNormalized();
    // Nothing is offset for a negative value, a zero frame height or no frames, so the top of the
    // strip is shown.
    if (normalized >= 0.f && heightOfOneImage > 0 && subPixmaps > 0) {
        const double position = inverseBitmap ? 1. - normalized : normalized;
        // Example: frames 50 high, 5 frames, value 0.6: 0.6 × 50 × 4 = 120, and 120 − 120 mod 50 =
        // 100, the top of the third frame; with the inverse option the same value uses 0.4 and
        // gives 80 − 30 = 50, the second frame.
        double y = std::floor(position * heightOfOneImage * (subPixmaps - 1));
        // Snap to the top of a whole frame; a frame height under one pixel cannot snap.
        const auto frameHeight = static_cast<int64_t>(heightOfOneImage);
        if (frameHeight > 0)
            y -= static_cast<double>(static_cast<int64_t>(y) % frameHeight);
        offset.y = y;
    }
    return offset;
}

void CAnimKnob::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        bitmap->draw(context, getViewSize(), frameOffset() + getBackOffset());
    // Marks the current value as drawn so the control is not redrawn until it changes.
    setDirty(false);
}

CKnob::CKnob(const CRect& size, IControlListener* l, int32_t t, CBitmap* background) : CKnobBase(size, l, t, background)
{
}

void CKnob::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        bitmap->draw(context, getViewSize());
    CPoint edge;
    // The point comes relative to the view's top-left, so the view origin is added before drawing.
    valueToPoint(edge);
    const CPoint origin = getViewSize().getTopLeft();
    // Saving and restoring the global state keeps the draw mode, line width and colour set here
    // from reaching views drawn later.
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(handleLineWidth);
    context->setFrameColor(handleColour);
    context->drawLine(getViewSize().getCenter(), edge + origin);
    context->restoreGlobalState();
    setDirty(false);
}

} // namespace VSTGUI

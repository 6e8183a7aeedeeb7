/*
 * Drives a frame without a window: each injected event goes straight to the frame callback and is
 * followed by a redraw of the dirty rectangles into the back buffer, so a snapshot taken
 * afterwards already shows the event's effect. Clicks, drags and typing are built from the single
 * events. The modal loop alternates the test's pump with redraws.
 */
#include "gui/platform/headless/headlessframe.h"

#include <cairo.h>

#include "gui/lib/cframe.h"

namespace VSTGUI {

HeadlessFrame::HeadlessFrame(IPlatformFrameCallback& f, const CRect& size) : frame(f)
{
    setSize(size);
}

HeadlessFrame* HeadlessFrame::of(CFrame* frame)
{
    // dynamic_cast answers null for a platform frame of any other type, so callers need not check
    // the platform type first.
    return frame ? dynamic_cast<HeadlessFrame*>(frame->getPlatformFrame()) : nullptr;
}

bool HeadlessFrame::setSize(const CRect& size)
{
    windowSize = size;
    // A new pixel size remakes the image and marks it all dirty; an unchanged pixel size keeps
    // both the image and its dirty region.
    buffer.resize(size);
    return true;
}

CRect HeadlessFrame::getSize() const
{
    return windowSize;
}

void HeadlessFrame::invalidRect(const CRect& rect)
{
    buffer.invalidate(rect);
}

void HeadlessFrame::drawDirtyRegion()
{
    buffer.drawDirty(frame);
}

CMouseEventResult HeadlessFrame::mouseDown(const CPoint& where, const CButtonState& buttons)
{
    // The callback takes a mutable point, so the caller's point is copied first.
    CPoint p = where;
    const CMouseEventResult result = frame.platformOnMouseDown(p, buttons);
    drawDirtyRegion();
    return result;
}

CMouseEventResult HeadlessFrame::mouseMoved(const CPoint& where, const CButtonState& buttons)
{
    CPoint p = where;
    const CMouseEventResult result = frame.platformOnMouseMoved(p, buttons);
    drawDirtyRegion();
    return result;
}

CMouseEventResult HeadlessFrame::mouseUp(const CPoint& where, const CButtonState& buttons)
{
    CPoint p = where;
    const CMouseEventResult result = frame.platformOnMouseUp(p, buttons);
    drawDirtyRegion();
    return result;
}

bool HeadlessFrame::wheel(const CPoint& where, float distance, const CButtonState& buttons, CMouseWheelAxis axis)
{
    const bool handled = frame.platformOnMouseWheel(where, axis, distance, buttons);
    drawDirtyRegion();
    return handled;
}

bool HeadlessFrame::keyDown(const VstKeyCode& key)
{
    VstKeyCode code = key;
    const bool handled = frame.platformOnKeyDown(code);
    drawDirtyRegion();
    return handled;
}

bool HeadlessFrame::keyUp(const VstKeyCode& key)
{
    VstKeyCode code = key;
    const bool handled = frame.platformOnKeyUp(code);
    drawDirtyRegion();
    return handled;
}

void HeadlessFrame::mouseExited()
{
    frame.platformOnMouseExited();
    drawDirtyRegion();
}

void HeadlessFrame::click(const CPoint& where, const CButtonState& buttons)
{
    mouseDown(where, buttons);
    mouseUp(where, buttons);
}

void HeadlessFrame::drag(const CPoint& from, const CPoint& to, const CButtonState& buttons, int steps)
{
    mouseDown(from, buttons);
    // Steps below one become one. With 4 steps the moves land at t = 0.25, 0.5, 0.75 and 1, so the
    // last move is exactly at `to`.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        mouseMoved(CPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), buttons);
    }
    mouseUp(to, buttons);
}

void HeadlessFrame::typeText(const std::string& text)
{
    // Each byte is sent as its own character, so multi-byte UTF-8 text arrives as separate bytes.
    for (unsigned char c : text) {
        const VstKeyCode key = makeCharacterKey(c);
        keyDown(key);
        keyUp(key);
    }
}

void HeadlessFrame::pressKey(unsigned char virtualKey)
{
    const VstKeyCode key = makeVirtualKey(virtualKey);
    keyDown(key);
    keyUp(key);
}

cairo_surface_t* HeadlessFrame::snapshot()
{
    drawDirtyRegion();
    return buffer.surface();
}

bool HeadlessFrame::writePNG(const std::string& path)
{
    cairo_surface_t* image = snapshot();
    return image && cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool HeadlessFrame::runModalLoop(const std::function<bool()>& finished)
{
    if (!modalPump)
        return false;
    while (!finished()) {
        if (!modalPump(*this))
            break;
        drawDirtyRegion();
    }
    // Asked once more at the end, so a pump that gives up still reports success when the condition
    // came true during its last call.
    return finished();
}

} // namespace VSTGUI

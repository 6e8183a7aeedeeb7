#pragma once
// A platform frame without a window, for tests and screenshots: the frame draws into the
// shared back buffer, events are injected by the caller in window pixels, and the image
// can be read or written as PNG. Timers run on the manual clock (Headless::clock()).
//
// Threading: UI thread only.

#include <functional>
#include <string>

#include "gui/platform/backbuffer.h"
#include "gui/platform/iplatformframe.h"

namespace VSTGUI {

class CFrame;

class HeadlessFrame : public IPlatformFrame
{
public:
    HeadlessFrame(IPlatformFrameCallback& frame, const CRect& size);

    // The headless platform frame of `frame`, or null when it has another platform.
    static HeadlessFrame* of(CFrame* frame);

    // Injected events; after each one the dirty parts are redrawn, as a window would.
    CMouseEventResult mouseDown(const CPoint& where, const CButtonState& buttons = kLButton);
    CMouseEventResult mouseMoved(const CPoint& where, const CButtonState& buttons = CButtonState());
    CMouseEventResult mouseUp(const CPoint& where, const CButtonState& buttons = kLButton);
    bool wheel(const CPoint& where, float distance, const CButtonState& buttons = CButtonState(),
               CMouseWheelAxis axis = kMouseWheelAxisY);
    bool keyDown(const VstKeyCode& key);
    bool keyUp(const VstKeyCode& key);
    void mouseExited();

    // Press, then release at the same point.
    void click(const CPoint& where, const CButtonState& buttons = kLButton);
    // Press at `from`, move to `to` in `steps` equal moves, release at `to`.
    void drag(const CPoint& from, const CPoint& to, const CButtonState& buttons = kLButton, int steps = 1);
    // Types the characters of `text` (ASCII) as key presses.
    void typeText(const std::string& text);
    void pressKey(unsigned char virtualKey);

    // The image after redrawing whatever is dirty.
    cairo_surface_t* snapshot();
    bool writePNG(const std::string& path);
    // Rectangles drawn so far (each redraw of a dirty rectangle counts one).
    uint64_t drawnRectangleCount() const { return buffer.drawnRectangleCount(); }
    bool hasDirtyRegion() const { return buffer.hasDirtyRegion(); }
    // The window rectangles waiting for a redraw.
    const std::vector<CRect>& dirtyRectangles() const { return buffer.dirtyRegion().rectangles(); }

    // What a modal loop runs while it waits, standing in for the user: a test feeds the
    // dialog from here and answers false to give up. Without a pump, modal loops give up
    // at once.
    void setModalPump(std::function<bool(HeadlessFrame&)> pump) { modalPump = std::move(pump); }

    PlatformType getPlatformType() const override { return PlatformType::kHeadless; }
    bool setSize(const CRect& size) override;
    CRect getSize() const override;
    void invalidRect(const CRect& rect) override;
    void drawDirtyRegion() override;
    bool runModalLoop(const std::function<bool()>& finished) override;

private:
    IPlatformFrameCallback& frame;
    BackBuffer buffer;
    CRect windowSize;
    std::function<bool(HeadlessFrame&)> modalPump;
};

} // namespace VSTGUI

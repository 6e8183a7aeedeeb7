#pragma once
// What a window system offers a frame, and what the frame offers back. Window
// coordinates are device pixels: the frame maps them through its transform.

#include <functional>
#include <memory>

#include "gui/lib/cbuttonstate.h"
#include "gui/lib/crect.h"
#include "gui/lib/vstkeycode.h"

namespace VSTGUI {

class CDrawContext;

enum class PlatformType : int32_t
{
    kHWND,
    kWindowRef,
    kNSView,
    kUIView,
    kHWNDTopLevel,
    kX11EmbedWindowID,
    kHeadless = 100, // no window: drawing into memory, events injected by the caller
    kDefaultNative = -1, // the X11 embedding on Linux
};

// Extra settings for a platform frame; none are needed by the built-in platforms.
class IPlatformFrameConfig
{
public:
    virtual ~IPlatformFrameConfig() = default;
};

// Implemented by the frame; called by the platform frame on the UI thread.
class IPlatformFrameCallback
{
public:
    virtual ~IPlatformFrameCallback() = default;
    // Draws the part `rect` (window pixels) of the frame.
    virtual void platformDrawRect(CDrawContext* context, const CRect& rect) = 0;
    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual void platformOnMouseExited() = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                                      const CButtonState& buttons) = 0;
    virtual bool platformOnKeyDown(VstKeyCode& keyCode) = 0;
    virtual bool platformOnKeyUp(VstKeyCode& keyCode) = 0;
};

class IPlatformFrame
{
public:
    virtual ~IPlatformFrame() = default;
    virtual PlatformType getPlatformType() const = 0;
    // Window size in pixels (fractions are rounded up to whole pixels).
    virtual bool setSize(const CRect& size) = 0;
    virtual CRect getSize() const = 0;
    // Marks a part of the window for redrawing.
    virtual void invalidRect(const CRect& rect) = 0;
    // Redraws the marked parts now and shows them.
    virtual void drawDirtyRegion() = 0;
    // Makes key events come to this frame (a text field starts editing).
    virtual void takeKeyboardFocus() {}
    // Runs events until `finished` answers true; false when the platform cannot wait for
    // input (the caller then gives up).
    virtual bool runModalLoop(const std::function<bool()>& finished)
    {
        (void)finished;
        return false;
    }
    // The window id (X11) or null.
    virtual void* getPlatformRepresentation() const { return nullptr; }
};

// Makes the platform frame of `type` in `parent`; null when that platform cannot open.
std::unique_ptr<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                                                    PlatformType type, IPlatformFrameConfig* config);

} // namespace VSTGUI

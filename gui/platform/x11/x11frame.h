#pragma once
// The X11 platform frame: a child window of the host's window, created at 1 × 1 and sized
// with the frame. It draws through the shared back buffer and copies the redrawn parts to
// the window. All frames share one display connection, whose events arrive through the
// run loop's file-descriptor callback.
//
// The window is an XEmbed client (xembed.h). The host may map its window before or after
// the frame opens, and may destroy it before the frame closes: from then on the frame draws
// nothing, and no X error of its requests reaches the host (x11errortrap.h).
//
// Threading: UI thread only (the host's run loop calls in on it).

#include <memory>

#include "gui/platform/backbuffer.h"
#include "gui/platform/iplatformframe.h"

using XEvent = union _XEvent;

namespace VSTGUI::X11 {

class Frame : public IPlatformFrame
{
public:
    // Null when no display can be opened or `parent` is not a window.
    static std::unique_ptr<IPlatformFrame> create(IPlatformFrameCallback& frame, const CRect& size, void* parent);
    ~Frame() override;

    unsigned long getWindow() const { return window; }
    // One event of this frame's window, from the shared connection.
    void handleEvent(XEvent& event);

    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    bool setSize(const CRect& size) override;
    CRect getSize() const override { return windowSize; }
    void invalidRect(const CRect& rect) override;
    void drawDirtyRegion() override;
    void takeKeyboardFocus() override;
    bool runModalLoop(const std::function<bool()>& finished) override;
    void* getPlatformRepresentation() const override;

private:
    Frame(IPlatformFrameCallback& frame, unsigned long window);
    void blit(const CRect& rect);
    void dispatchButton(XEvent& event, bool press);
    void dispatchKey(XEvent& event, bool press);
    void handleClientMessage(XEvent& event);

    struct Blitter;
    IPlatformFrameCallback& frame;
    unsigned long window;
    BackBuffer buffer;
    CRect windowSize;
    std::unique_ptr<Blitter> blitter;
    unsigned long lastClickTime = 0;
    unsigned int lastClickButton = 0;
    unsigned long embedder = 0;    // the XEmbed embedder's window, once it has said so
    bool windowDestroyed = false;  // destroyed with the host's window
};

} // namespace VSTGUI::X11

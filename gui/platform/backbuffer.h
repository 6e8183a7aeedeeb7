#pragma once
// The image every platform frame draws into: an ARGB32 cairo surface the size of the
// window. The headless frame keeps it as the snapshot; the X11 frame copies the redrawn
// parts to its window, so both show exactly the same pixels.
//
// Threading: UI thread only.

#include <cstdint>
#include <vector>

#include "gui/platform/dirtyregion.h"

using cairo_surface_t = struct _cairo_surface;

namespace VSTGUI {

class IPlatformFrameCallback;

class BackBuffer
{
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Window size in pixels (fractions rounded up); the whole image becomes dirty.
    void resize(const CRect& windowSize);
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }

    void invalidate(const CRect& rect);
    bool hasDirtyRegion() const { return !dirty.empty(); }
    const DirtyRegion& dirtyRegion() const { return dirty; }

    // Lets the frame redraw every dirty rectangle and answers those rectangles.
    std::vector<CRect> drawDirty(IPlatformFrameCallback& frame);
    // Rectangles drawn since the buffer was made (redraw statistics for tests and benchmarks).
    uint64_t drawnRectangleCount() const { return drawnRectangles; }

    cairo_surface_t* surface() const { return image; }

private:
    cairo_surface_t* image = nullptr;
    DirtyRegion dirty;
    int pixelWidth = 0;
    int pixelHeight = 0;
    uint64_t drawnRectangles = 0;
};

} // namespace VSTGUI

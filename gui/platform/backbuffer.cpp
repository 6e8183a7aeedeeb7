#include "gui/platform/backbuffer.h"

#include <cairo.h>

#include <cmath>

#include "gui/lib/cdrawcontext.h"
#include "gui/platform/iplatformframe.h"

namespace VSTGUI {

BackBuffer::~BackBuffer()
{
    if (image)
        cairo_surface_destroy(image);
}

void BackBuffer::resize(const CRect& windowSize)
{
    const int w = std::max(1, static_cast<int>(std::ceil(windowSize.getWidth())));
    const int h = std::max(1, static_cast<int>(std::ceil(windowSize.getHeight())));
    if (image && w == pixelWidth && h == pixelHeight)
        return;
    if (image)
        cairo_surface_destroy(image);
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    pixelWidth = w;
    pixelHeight = h;
    dirty.clear();
    dirty.add(CRect(0, 0, w, h));
}

void BackBuffer::invalidate(const CRect& rect)
{
    CRect bounded(rect);
    bounded.roundOutward().bound(CRect(0, 0, pixelWidth, pixelHeight));
    if (!bounded.isEmpty())
        dirty.add(bounded);
}

std::vector<CRect> BackBuffer::drawDirty(IPlatformFrameCallback& frame)
{
    if (!image || dirty.empty())
        return {};
    const std::vector<CRect> rects = dirty.rectangles();
    dirty.clear();
    cairo_t* cr = cairo_create(image);
    for (const CRect& rect : rects) {
        // Each rectangle starts from window pixels: drawing the one before leaves its scale and
        // clip on the cairo context, which must not reach this one's clearing.
        cairo_save(cr);
        // Clear first: a transparent frame leaves what it does not draw transparent.
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        {
            auto context = owned(new CDrawContext(cr, rect));
            frame.platformDrawRect(context, rect);
        }
        cairo_restore(cr);
        ++drawnRectangles;
    }
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return rects;
}

} // namespace VSTGUI

#include "gui/lib/cbitmap.h"

#include <cairo.h>

#include <cstring>

#include "gui/lib/cdrawcontext.h"
#include "platform/resources.h"

namespace VSTGUI {

namespace {
struct MemoryReader
{
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<MemoryReader*>(closure);
    if (reader->size - reader->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

CBitmap::CBitmap(const CResourceDescription& description) : resourceDescription(description)
{
    if (const auto resource = platform::findResource(description.name()))
        loadPNG(resource.data, resource.size);
}

CBitmap::CBitmap(CCoord width, CCoord height)
{
    if (width >= 1 && height >= 1)
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
}

CBitmap::~CBitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
}

CBitmap* CBitmap::createFromPNGData(const void* data, std::size_t size)
{
    auto* bitmap = new CBitmap;
    if (data && size > 0)
        bitmap->loadPNG(data, size);
    return bitmap;
}

void CBitmap::loadPNG(const void* data, std::size_t size)
{
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    cairo_surface_t* loaded = cairo_image_surface_create_from_png_stream(readFromMemory, &reader);
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return;
    }
    surface = loaded;
}

CCoord CBitmap::getWidth() const
{
    return surface ? cairo_image_surface_get_width(surface) : 0;
}

CCoord CBitmap::getHeight() const
{
    return surface ? cairo_image_surface_get_height(surface) : 0;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

} // namespace VSTGUI

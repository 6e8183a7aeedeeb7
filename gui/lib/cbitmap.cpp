/*
 * Holds a bitmap as a cairo image surface plus an optional finer surface kHighResolutionFactor
 * times its size. Loading a resource decodes the named PNG through a reader over memory, then
 * tries its '@2x' sibling, which is accepted only at exactly the factor times the base dimensions.
 * surfaceForScale picks the finer surface for device scales above 1 and reports the pixels per
 * unit, and draw hands the work to the draw context.
 */
#include "gui/lib/cbitmap.h"

#include <cairo.h>

#include <cstring>

#include "gui/lib/cdrawcontext.h"
#include "platform/resources.h"

namespace VSTGUI {

namespace {
// Cursor over an in-memory PNG; position counts the bytes already handed to cairo.
struct MemoryReader
{
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<MemoryReader*>(closure);
    // Comparing the remaining bytes with the request avoids adding position and length. When fewer
    // remain, cairo gets a read error and the decode fails.
    if (reader->size - reader->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

constexpr std::string_view kPngSuffix = ".png";
constexpr std::string_view kHighResolutionSuffix = "@2x";
} // namespace

CBitmap::CBitmap(const CResourceDescription& description) : resourceDescription(description)
{
    const std::string name = description.name();
    if (const auto resource = platform::findResource(name)) {
        surface = decodePNG(resource.data, resource.size);
        loadHighResolutionResource(name);
    }
}

CBitmap::CBitmap(CCoord width, CCoord height)
{
    // Sizes below one pixel leave surface null, so getWidth and getHeight give 0; fractional sizes
    // are truncated.
    if (width >= 1 && height >= 1)
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
}

CBitmap::~CBitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
    if (highResolutionSurface)
        cairo_surface_destroy(highResolutionSurface);
}

CBitmap* CBitmap::createFromPNGData(const void* data, std::size_t size)
{
    // The bitmap is returned even when decoding fails, with a null surface.
    auto* bitmap = new CBitmap;
    if (data && size > 0)
        bitmap->surface = decodePNG(data, size);
    return bitmap;
}

cairo_surface_t* CBitmap::decodePNG(const void* data, std::size_t size)
{
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    cairo_surface_t* loaded = cairo_image_surface_create_from_png_stream(readFromMemory, &reader);
    // On failure cairo returns an error surface rather than null. It is destroyed here, so callers
    // see only null or a decoded surface.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return nullptr;
    }
    return loaded;
}

std::string CBitmap::highResolutionResourceName(std::string_view name)
{
    if (name.size() >= kPngSuffix.size()) {
        const std::string_view tail = name.substr(name.size() - kPngSuffix.size());
        bool isPng = true;
        for (std::size_t i = 0; i < tail.size(); ++i)
            isPng &= (tail[i] | 0x20) == kPngSuffix[i];  // ".PNG" counts too, as resource names do
        if (isPng)
            name.remove_suffix(kPngSuffix.size());
    }
    return std::string(name) + std::string(kHighResolutionSuffix) + std::string(kPngSuffix);
}

bool CBitmap::loadHighResolutionResource(std::string_view name)
{
    const auto resource = platform::findResource(highResolutionResourceName(name));
    return resource && addHighResolutionPNGData(resource.data, resource.size);
}

bool CBitmap::addHighResolutionPNGData(const void* data, std::size_t size)
{
    if (!surface || !data || size == 0)
        return false;
    cairo_surface_t* finer = decodePNG(data, size);
    if (!finer)
        return false;
    // A finer image of any other size is discarded, and the current finer surface, if any, is
    // kept.
    if (cairo_image_surface_get_width(finer) != kHighResolutionFactor * cairo_image_surface_get_width(surface) ||
        cairo_image_surface_get_height(finer) != kHighResolutionFactor * cairo_image_surface_get_height(surface)) {
        cairo_surface_destroy(finer);
        return false;
    }
    if (highResolutionSurface)
        cairo_surface_destroy(highResolutionSurface);
    highResolutionSurface = finer;
    return true;
}

cairo_surface_t* CBitmap::surfaceForScale(double deviceScale, double& pixelsPerUnit) const
{
    // At scale 1 or below, the base surface is used even when a finer one exists.
    if (highResolutionSurface && deviceScale > 1.0) {
        pixelsPerUnit = kHighResolutionFactor;
        return highResolutionSurface;
    }
    pixelsPerUnit = 1.0;
    return surface;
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

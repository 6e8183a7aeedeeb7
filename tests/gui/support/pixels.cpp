/*
 * Reads single pixels back from cairo ARGB32 images and draws test images as PNG bytes. Both image
 * makers draw into a fresh ARGB32 surface and hand it to pngOf, which encodes it through a stream
 * callback and destroys the surface, so callers get only the bytes.
 */
#include "support/pixels.h"

namespace guitest {

VSTGUI::CColor pixelAt(cairo_surface_t* image, int x, int y)
{
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Each pixel is a native-endian 32-bit word with alpha in the top byte and colour
    // premultiplied by alpha; rows are stride bytes apart, which may exceed width × 4.
    const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    const uint8_t a = argb >> 24;
    auto channel = [a](uint32_t premultiplied) -> uint8_t {
        // Undoes the premultiply with rounding: a channel of 64 at alpha 128 gives (64×255+64)/128
        // = 128. Fully transparent pixels read as black.
        return a == 0 ? 0 : static_cast<uint8_t>((premultiplied * 255 + a / 2) / a);
    };
    return {channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff), a};
}

namespace {
// PNG file data of `image`, which it destroys.
std::vector<uint8_t> pngOf(cairo_surface_t* image)
{
    std::vector<uint8_t> png;
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            // Chunks arrive in order, so appending them yields the whole file.
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(image);
    return png;
}
} // namespace

std::vector<uint8_t> filmStripPNG(int frames, int width, int frameHeight,
                                  const std::function<VSTGUI::CColor(int)>& colourOf)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, frames * frameHeight);
    cairo_t* cr = cairo_create(image);
    for (int k = 0; k < frames; ++k) {
        const VSTGUI::CColor c = colourOf(k);
        cairo_set_source_rgba(cr, c.red / 255., c.green / 255., c.blue / 255., c.alpha / 255.);
        cairo_rectangle(cr, 0, k * frameHeight, width, frameHeight);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return pngOf(image);
}

std::vector<uint8_t> detailedPNG(int width, int height)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    // Stride in words, because rows are indexed through a uint32_t pointer.
    const int stride = cairo_image_surface_get_stride(image) / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t blue = (x + y) % 2 == 0 ? 0xff : 0x00;
            pixels[y * stride + x] = 0xff000000u | static_cast<uint32_t>(x & 0xff) << 16 |
                                     static_cast<uint32_t>(y & 0xff) << 8 | blue;
        }
    // Writes made straight into the data must be announced before cairo reads the surface again.
    cairo_surface_mark_dirty(image);
    return pngOf(image);
}

VSTGUI::CColor stripFrameColour(int frame)
{
    // Green 4k fits in a byte for frames up to 63; frame 3 is (0, 12, 255).
    const auto green = static_cast<uint8_t>(frame * 4);
    return frame % 2 == 0 ? VSTGUI::CColor(255, green, 0) : VSTGUI::CColor(0, green, 255);
}

} // namespace guitest

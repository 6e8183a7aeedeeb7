/*
 * Lists each bitmap with its size and drawing, and renders one drawing to PNG bytes. It scales a
 * cairo context over an image surface and streams the encoded file into memory.
 */
#include "bitmapcatalog.h"

#include <cairo.h>

#include "amppanels.h"
#include "knobstrip.h"
#include "switchart.h"

namespace uidesc {

std::vector<BitmapArt> productBitmaps(const ArtOptions& options)
{
    // The LED and spare-art entries are two frames tall, so each height is twice its frame size.
    return {
        {"Knobs", kKnobFrameSize, kKnobFrameSize * kKnobFrameCount, drawKnobStrip},
        {"Red", kLedSize, 2 * kLedSize, [](cairo_t* cr) { drawLedPair(cr, LedOrder::dimAbove); }},
        {"Red_Invert", kLedSize, 2 * kLedSize, [](cairo_t* cr) { drawLedPair(cr, LedOrder::litAbove); }},
        {"Morlix_Container", kPanelWidth, kPanelHeight, drawPageBackground},
        {"Morlix_About_V0030", kPanelWidth, kPanelHeight,
         [version = options.versionText](cairo_t* cr) { drawAboutPage(cr, version); }},
        // Spare art kept in the description for designers; no view shows it.
        {"Button_Strip", kSpareButtonSize, kSpareButtonSize * kSpareButtonStripFrames, drawSpareButtonStrip},
        {"Button", kPushButtonWidth, 2 * kPushButtonFrameHeight, drawSparePushButton},
        {"Toggle_Switch", kSpareButtonSize, 2 * kSpareButtonSize, drawSpareToggleSwitch},
    };
}

namespace {
// Cairo's PNG writer calls this with successive chunks, and each chunk is appended to the vector
// passed as closure. Returning success for every chunk lets the write go on.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::vector<uint8_t> renderPNG(const BitmapArt& art, int pixelsPerUnit)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.width * pixelsPerUnit, art.height * pixelsPerUnit);
    cairo_t* cr = cairo_create(surface);
    // Scaling lets the drawing keep its unit coordinates: at 2 pixels per unit, a 64 × 64 knob
    // frame fills 128 × 128 pixels.
    cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
    art.draw(cr);
    // Read before the context is destroyed, since cairo records drawing errors on the context.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Makes pending drawing reach the surface before it is encoded.
    cairo_surface_flush(surface);
    std::vector<uint8_t> png;
    if (!drawn || cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS)
        png.clear();
    cairo_surface_destroy(surface);
    return png;
}

} // namespace uidesc

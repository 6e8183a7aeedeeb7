/*
 * Opens its own X connection, makes an unmanaged window at the asked place and later reads that
 * window's pixels back into a PNG through cairo. create maps the window at 1 × 1. resize records
 * the size that writePNG then reads, so a capture covers what resize last set. The destructor
 * destroys the window and closes the connection that create opened.
 */
#include "tools/vst3host/hostwindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <bit>

namespace vst3host {

namespace {
// The 8 bits a colour mask selects, moved to the low byte.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // With a zero mask, countr_zero would give the full width as the shift, so that channel reads
    // as 0 instead.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    // Wider channels keep their top 8 bits; narrower ones are scaled to 0–255: in a 5-bit channel,
    // 31 gives 31*255/31 = 255 and 16 gives 4080/31 = 131.
    return bits >= 8 ? static_cast<unsigned>(value >> (bits - 8)) : static_cast<unsigned>((value * 255) / ((1ul << bits) - 1));
}
} // namespace

std::unique_ptr<HostWindow> HostWindow::create(int x, int y, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "no X display (set DISPLAY, or run under xvfb-run)";
        return nullptr;
    }
    // Override-redirect: no window manager moves or decorates it, so it stays where asked.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, 1, 1, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, window);
    // Waits until the server has created and mapped the window, so the caller's next requests find
    // it.
    XSync(display, False);
    return std::unique_ptr<HostWindow>(new HostWindow(display, window));
}

HostWindow::HostWindow(Display* display, unsigned long id) : connection(display), window(id) {}

HostWindow::~HostWindow()
{
    XDestroyWindow(connection, window);
    XCloseDisplay(connection);
}

void HostWindow::resize(int width, int height)
{
    // X refuses zero sizes, so a zero or negative request becomes 1; the stored size is the area
    // writePNG reads.
    currentWidth = width > 0 ? width : 1;
    currentHeight = height > 0 ? height : 1;
    XResizeWindow(connection, window, static_cast<unsigned>(currentWidth), static_cast<unsigned>(currentHeight));
    XSync(connection, False);
}

void HostWindow::sync()
{
    XSync(connection, False);
}

bool HostWindow::writePNG(const std::string& path, std::string& error)
{
    // Waits until the server has handled this connection's requests, such as a resize, before the
    // pixels are read.
    sync();
    XImage* image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(currentWidth),
                              static_cast<unsigned>(currentHeight), AllPlanes, ZPixmap);
    if (!image) {
        error = "cannot read the window's pixels";
        return false;
    }
    // RGB24 keeps 32 bits per pixel with the top byte unused and red, green and blue in bits
    // 16–23, 8–15 and 0–7, as packed below; rows lie stride bytes apart.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, currentWidth, currentHeight);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < currentHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < currentWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[x] = (channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
                     channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    // Tells cairo its buffer was written directly before the PNG is encoded from it.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace vst3host

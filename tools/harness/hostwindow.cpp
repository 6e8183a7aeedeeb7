/*
 * Provides an X11 window into which a plug-in editor can be embedded and which can then be read
 * back as pixels or a PNG. create opens a private display connection and an override-redirect
 * window. When the server offers Composite 0.2 or later, create also redirects the window, so its
 * contents survive being covered or off-screen. embed runs the host side of the XEmbed handshake,
 * and readImage, which both writePNG and pixels use, reads either the composite pixmap or the
 * window itself. Requests that the plug-in or server may make fail run under an ErrorCounter.
 */
#include "tools/harness/hostwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <cairo.h>

#include <bit>

namespace harness {

namespace {
// The 8 bits a colour mask selects, moved to the low byte.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask would make the divisor below zero, so such a channel reads as 0.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    // Masks of 8 or more bits keep their top 8 bits; narrower ones are scaled to 0..255, so the
    // 5-bit mask 0xF800 maps 31 to 255 and 16 to 131.
    return bits >= 8 ? static_cast<unsigned>(value >> (bits - 8)) : static_cast<unsigned>((value * 255) / ((1ul << bits) - 1));
}

// Counts the X errors of the harness's connection instead of letting Xlib end the process,
// for requests that may fail for reasons the plug-in or the server decide (a window that is
// gone, a read-back the server refuses). Errors of other connections go on as before.
class ErrorCounter
{
public:
    // The state is static because Xlib takes a plain function as its error handler; the
    // constructor installs count and keeps the previous handler, which the destructor puts back.
    explicit ErrorCounter(Display* display)
    {
        counted = display;
        errors = 0;
        outer = XSetErrorHandler(count);
    }
    ~ErrorCounter()
    {
        XSetErrorHandler(outer);
        counted = nullptr;
        outer = nullptr;
    }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;

    int errorsAfterSync()
    {
        // XSync waits until the server has answered every request sent so far, so the errors they
        // caused have reached count before the total is read.
        XSync(counted, False);
        return errors;
    }

private:
    static int count(Display* display, XErrorEvent* event)
    {
        if (display == counted) {
            ++errors;
            return 0;
        }
        return outer ? outer(display, event) : 0;
    }
    static inline Display* counted = nullptr;
    static inline int errors = 0;
    static inline XErrorHandler outer = nullptr;
};

// `masks` is the window's visual: an image read from a pixmap carries no colour masks.
bool writeImageAsPNG(XImage* image, const Visual& masks, int width, int height, const std::string& path,
                     std::string& error)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // RGB24 stores each pixel as a 32-bit value with red in bits 16..23, green in 8..15
            // and blue in 0..7, leaving the top byte unused.
            row[x] = (channel(pixel, masks.red_mask) << 16) | (channel(pixel, masks.green_mask) << 8) |
                     channel(pixel, masks.blue_mask);
        }
    }
    // Cairo must be told the pixels were written directly before it encodes them.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
} // namespace

std::unique_ptr<HostWindow> HostWindow::create(int x, int y, int width, int height, bool mapped, std::string& error)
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
    // X rejects zero-sized windows, so sizes of 0 or less become 1.
    const int w = width > 0 ? width : 1;
    const int h = height > 0 ? height : 1;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                                        static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel, &attributes);
    std::unique_ptr<HostWindow> result(new HostWindow(display, window));
    result->currentWidth = w;
    result->currentHeight = h;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    // Asking for 0.2 matters: XCompositeNameWindowPixmap, which readImage uses, needs that
    // version.
    int minor = 2;
    if (XCompositeQueryExtension(display, &eventBase, &errorBase) && XCompositeQueryVersion(display, &major, &minor) &&
        (major > 0 || minor >= 2)) {
        // Before the window is first shown, so that nothing drawn into it is ever lost.
        XCompositeRedirectWindow(display, window, CompositeRedirectAutomatic);
        result->composited = true;
    }
    if (mapped)
        result->map();
    // The sync makes the window exist on the server before create returns.
    XSync(display, False);
    return result;
}

HostWindow::HostWindow(Display* display, unsigned long id) : connection(display), window(id) {}

HostWindow::~HostWindow()
{
    // destroy must run before XCloseDisplay because it still uses the connection.
    destroy();
    XCloseDisplay(connection);
}

void HostWindow::resize(int width, int height)
{
    if (isDestroyed())
        return;
    currentWidth = width > 0 ? width : 1;
    currentHeight = height > 0 ? height : 1;
    XResizeWindow(connection, window, static_cast<unsigned>(currentWidth), static_cast<unsigned>(currentHeight));
    XSync(connection, False);
}

void HostWindow::map()
{
    if (isDestroyed() || mapped)
        return;
    XMapRaised(connection, window);
    XSync(connection, False);
    mapped = true;
}

void HostWindow::destroy()
{
    if (isDestroyed())
        return;
    XDestroyWindow(connection, window);
    XSync(connection, False);
    window = 0;
    mapped = false;
}

void HostWindow::sync()
{
    XSync(connection, False);
}

unsigned long HostWindow::embeddedWindow() const
{
    if (isDestroyed())
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    unsigned long first = 0;
    if (XQueryTree(connection, window, &root, &parent, &children, &count) && count > 0)
        first = children[0];
    if (children)
        XFree(children);
    return first;
}

std::optional<XEmbedInfo> HostWindow::xembedInfo(unsigned long embedded) const
{
    const Atom infoAtom = XInternAtom(connection, "_XEMBED_INFO", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ErrorCounter errors(connection);
    // Asks for the property's first two 32-bit values, the XEmbed version and flags; if the window
    // is gone, the error is counted instead of ending the process.
    const int status = XGetWindowProperty(connection, embedded, infoAtom, 0, 2, False, infoAtom, &type, &format,
                                          &count, &remaining, &data);
    std::optional<XEmbedInfo> info;
    if (errors.errorsAfterSync() == 0 && status == Success && type == infoAtom && format == 32 && count >= 2) {
        // Xlib returns format-32 property data as an array of long, even where long is 64 bits.
        const auto* values = reinterpret_cast<const long*>(data);
        info = XEmbedInfo{static_cast<unsigned long>(values[0]), static_cast<unsigned long>(values[1])};
    }
    if (data)
        XFree(data);
    return info;
}

void HostWindow::sendXEmbed(unsigned long embedded, long message, long detail, long data1, long data2)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = embedded;
    event.xclient.message_type = XInternAtom(connection, "_XEMBED", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = message;
    event.xclient.data.l[2] = detail;
    event.xclient.data.l[3] = data1;
    event.xclient.data.l[4] = data2;
    // With an empty event mask, the event goes to the client that created the embedded window.
    XSendEvent(connection, embedded, False, NoEventMask, &event);
}

void HostWindow::embed(unsigned long embedded, const XEmbedInfo& info)
{
    // Message and detail numbers as the XEmbed protocol defines them.
    constexpr long embeddedNotify = 0;
    constexpr long windowActivate = 1;
    constexpr long focusIn = 4;
    constexpr long focusCurrent = 0;
    ErrorCounter errors(connection);
    // The embedded notify carries this window as the embedder; activation and focus-in follow, so
    // the editor sees itself as active and focused.
    sendXEmbed(embedded, embeddedNotify, 0, static_cast<long>(window), 0);
    sendXEmbed(embedded, windowActivate, 0, 0, 0);
    sendXEmbed(embedded, focusIn, focusCurrent, 0, 0);
    if (info.mapped())
        XMapWindow(connection, embedded);
    errors.errorsAfterSync();
}

XImage* HostWindow::readImage(std::string& error)
{
    if (isDestroyed() || !mapped) {
        error = "the host window is not shown";
        return nullptr;
    }
    // Syncing first makes the server handle this connection's pending requests before the pixels
    // are read.
    sync();
    ErrorCounter errors(connection);
    XImage* image = nullptr;
    if (composited) {
        // The pixmap holds the window's contents even where the window is covered or off-screen;
        // it is freed right after the copy.
        const Pixmap contents = XCompositeNameWindowPixmap(connection, window);
        image = XGetImage(connection, contents, 0, 0, static_cast<unsigned>(currentWidth),
                          static_cast<unsigned>(currentHeight), AllPlanes, ZPixmap);
        XFreePixmap(connection, contents);
    } else {
        XWindowAttributes root{};
        XGetWindowAttributes(connection, DefaultRootWindow(connection), &root);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
        // Without Composite, XGetImage on a window needs every pixel on the screen, so a 400-wide
        // window at x 1800 on a 1920-wide root is refused here.
        if (x < 0 || y < 0 || x + currentWidth > root.width || y + currentHeight > root.height) {
            error = "the window does not lie wholly on the screen and the X server cannot keep it off-screen "
                    "(no Composite extension)";
            return nullptr;
        }
        image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(currentWidth),
                          static_cast<unsigned>(currentHeight), AllPlanes, ZPixmap);
    }
    if (errors.errorsAfterSync() != 0 || !image) {
        if (image)
            XDestroyImage(image);
        error = "the X server refused to read the window's pixels";
        return nullptr;
    }
    // The caller owns the image and frees it with XDestroyImage.
    return image;
}

bool HostWindow::writePNG(const std::string& path, std::string& error)
{
    XImage* image = readImage(error);
    if (!image)
        return false;
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection, window, &attributes);
    // The image is currentWidth by currentHeight, the size readImage requested.
    const bool written = writeImageAsPNG(image, *attributes.visual, currentWidth, currentHeight, path, error);
    XDestroyImage(image);
    return written;
}

std::vector<unsigned long> HostWindow::pixels()
{
    std::string error;
    XImage* image = readImage(error);
    std::vector<unsigned long> values;
    if (!image)
        return values;
    // Values come row by row, y outer and x inner, as raw pixel values of the window's visual; an
    // unreadable window yields an empty vector, and the error is dropped.
    values.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            values.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return values;
}

} // namespace harness

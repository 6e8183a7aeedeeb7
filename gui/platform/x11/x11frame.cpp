#include "gui/platform/x11/x11frame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>

#include "gui/platform/x11/x11connection.h"
#include "gui/platform/x11/x11errortrap.h"
#include "gui/platform/x11/x11keys.h"
#include "gui/platform/x11/xembed.h"

namespace VSTGUI::X11 {

namespace {
// Runs `request` and waits for the server's answer; false when the request fails or any X
// error arrives meanwhile (the error is dropped instead of ending the process).
template <typename Request>
bool withoutXErrors(Display* display, Request&& request)
{
    ErrorTrap trap(display);
    trap.sync();
    const unsigned long errorsBefore = trap.errorCount();
    const bool ok = request();
    trap.sync();
    return ok && trap.errorCount() == errorsBefore;
}

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask | FocusChangeMask;

int32_t modifiersOf(unsigned int state)
{
    int32_t bits = 0;
    if (state & ShiftMask)
        bits |= kShift;
    if (state & ControlMask)
        bits |= kControl;
    if (state & Mod1Mask)
        bits |= kAlt;
    return bits;
}

int32_t heldButtonsOf(unsigned int state)
{
    int32_t bits = 0;
    if (state & Button1Mask)
        bits |= kLButton;
    if (state & Button2Mask)
        bits |= kMButton;
    if (state & Button3Mask)
        bits |= kRButton;
    return bits;
}

int32_t buttonBit(unsigned int button)
{
    switch (button) {
    case Button1:
        return kLButton;
    case Button2:
        return kMButton;
    case Button3:
        return kRButton;
    case 8:
        return kButton4;
    case 9:
        return kButton5;
    default:
        return 0;
    }
}

constexpr unsigned long kDoubleClickMilliseconds = 300;
} // namespace

// Copies back-buffer pixels to the window. Cairo's ARGB32 pixels are what a 24- or 32-bit
// TrueColor visual with masks 0xff0000/0xff00/0xff takes as they are; other visuals get the
// pixels converted one by one.
struct Frame::Blitter
{
    Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    bool directCopy = false;
};

std::unique_ptr<IPlatformFrame> Frame::create(IPlatformFrameCallback& frame, const CRect& size, void* parent)
{
    const auto parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    if (parentWindow == 0)
        return nullptr;
    Connection* connection = Connection::acquire();
    if (!connection)
        return nullptr;
    Display* display = connection->display();
    ErrorTrap trap(display);

    XWindowAttributes parentAttributes{};
    if (!withoutXErrors(display, [&] { return XGetWindowAttributes(display, parentWindow, &parentAttributes) != 0; })) {
        Connection::release();
        return nullptr;
    }
    // The window is made on the root, unmapped, where no host looks; it gets _XEMBED_INFO
    // there and only then moves into the host's window, so an embedder never sees it
    // without the property.
    XSetWindowAttributes attributes{};
    attributes.event_mask = kEventMask;
    attributes.background_pixmap = None;
    attributes.colormap = parentAttributes.colormap;
    attributes.border_pixel = 0;
    Window window = 0;
    const bool created = withoutXErrors(display, [&] {
        window = XCreateWindow(display, parentAttributes.root, 0, 0, 1, 1, 0, parentAttributes.depth, InputOutput,
                               parentAttributes.visual, CWEventMask | CWBackPixmap | CWColormap | CWBorderPixel,
                               &attributes);
        if (window == 0)
            return false;
        XEmbed::publishInfo(display, connection->xembedAtoms(), window);
        XReparentWindow(display, window, parentWindow, 0, 0);
        return true;
    });
    if (!created) {
        // The parent went away meanwhile: the window may stand on the root.
        if (window != 0)
            withoutXErrors(display, [&] { return XDestroyWindow(display, window) != 0; });
        Connection::release();
        return nullptr;
    }

    std::unique_ptr<Frame> result(new Frame(frame, window));
    result->blitter->display = display;
    result->blitter->visual = parentAttributes.visual;
    result->blitter->depth = parentAttributes.depth;
    result->blitter->gc = XCreateGC(display, window, 0, nullptr);
    const Visual* v = parentAttributes.visual;
    result->blitter->directCopy = (parentAttributes.depth == 24 || parentAttributes.depth == 32) &&
                                  v->red_mask == 0xff0000 && v->green_mask == 0xff00 && v->blue_mask == 0xff;
    connection->addWindow(window, result.get());
    result->setSize(size);
    // Mapped at once: hosts that do not speak XEmbed never map it for us (an embedder that
    // does maps it too, as the "mapped" flag asks).
    XMapWindow(display, window);
    XFlush(display);
    return result;
}

Frame::Frame(IPlatformFrameCallback& f, unsigned long w) : frame(f), window(w), blitter(std::make_unique<Blitter>()) {}

Frame::~Frame()
{
    if (Connection* connection = Connection::current()) {
        connection->removeWindow(window);
        Display* display = connection->display();
        ErrorTrap trap(display);
        if (blitter->gc)
            XFreeGC(display, blitter->gc);
        // A host may destroy its window (and ours with it) before it removes the view.
        if (!windowDestroyed)
            XDestroyWindow(display, window);
        trap.sync();
    }
    Connection::release();
}

void* Frame::getPlatformRepresentation() const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

bool Frame::setSize(const CRect& size)
{
    windowSize = size;
    buffer.resize(size);
    if (windowDestroyed)
        return true;
    ErrorTrap trap(blitter->display);
    // The window's size is fixed at each size the editor takes, and says so (WM_NORMAL_HINTS) to
    // an embedder or window manager that asks: Carla copies a child's hints onto its own window
    // and stops tracking a child that has none.
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PBaseSize;
    hints.min_width = hints.max_width = hints.base_width = buffer.width();
    hints.min_height = hints.max_height = hints.base_height = buffer.height();
    XSetWMNormalHints(blitter->display, window, &hints);
    XResizeWindow(blitter->display, window, static_cast<unsigned>(buffer.width()), static_cast<unsigned>(buffer.height()));
    return true;
}

void Frame::invalidRect(const CRect& rect)
{
    buffer.invalidate(rect);
}

void Frame::drawDirtyRegion()
{
    const std::vector<CRect> drawn = buffer.drawDirty(frame);
    if (drawn.empty() || windowDestroyed)
        return;
    ErrorTrap trap(blitter->display);
    for (const CRect& rect : drawn)
        blit(rect);
    XFlush(blitter->display);
}

void Frame::blit(const CRect& rect)
{
    cairo_surface_t* image = buffer.surface();
    if (!image || windowDestroyed)
        return;
    CRect area(rect);
    area.roundOutward().bound(CRect(0, 0, buffer.width(), buffer.height()));
    if (area.isEmpty())
        return;
    cairo_surface_flush(image);
    const int x = static_cast<int>(area.left);
    const int y = static_cast<int>(area.top);
    const int w = static_cast<int>(area.getWidth());
    const int h = static_cast<int>(area.getHeight());
    auto* pixels = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
    const int stride = cairo_image_surface_get_stride(image);
    XImage* ximage = XCreateImage(blitter->display, blitter->visual, static_cast<unsigned>(blitter->depth), ZPixmap, 0,
                                  nullptr, static_cast<unsigned>(buffer.width()), static_cast<unsigned>(buffer.height()),
                                  32, blitter->directCopy ? stride : 0);
    if (!ximage)
        return;
    if (blitter->directCopy && ximage->bits_per_pixel == 32) {
        ximage->data = pixels;
        ximage->byte_order = LSBFirst;
        XPutImage(blitter->display, window, blitter->gc, ximage, x, y, x, y, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
        ximage->data = nullptr;
        XDestroyImage(ximage);
        return;
    }
    // Other visuals: convert each pixel through Xlib into an image of the area only.
    XDestroyImage(ximage);
    ximage = XCreateImage(blitter->display, blitter->visual, static_cast<unsigned>(blitter->depth), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (!ximage)
        return;
    ximage->data = static_cast<char*>(malloc(static_cast<std::size_t>(ximage->bytes_per_line) * h));
    const Visual* v = blitter->visual;
    auto scaleTo = [](uint32_t value8, unsigned long mask) -> unsigned long {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long maxValue = mask >> shift;
        return ((value8 * maxValue + 127) / 255) << shift;
    };
    for (int row = 0; row < h; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(pixels + (y + row) * stride) + x;
        for (int column = 0; column < w; ++column) {
            const uint32_t argb = line[column];
            const unsigned long pixel = scaleTo((argb >> 16) & 0xff, v->red_mask) |
                                        scaleTo((argb >> 8) & 0xff, v->green_mask) | scaleTo(argb & 0xff, v->blue_mask);
            XPutPixel(ximage, column, row, pixel);
        }
    }
    XPutImage(blitter->display, window, blitter->gc, ximage, 0, 0, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    XDestroyImage(ximage);
}

void Frame::takeKeyboardFocus()
{
    if (windowDestroyed)
        return;
    // Embedded windows get keys only while they hold the input focus. An XEmbed embedder
    // keeps the focus on its own window and passes keys on; it is asked as the protocol says.
    withoutXErrors(blitter->display, [&] {
        XSetInputFocus(blitter->display, window, RevertToParent, CurrentTime);
        if (embedder != 0)
            if (Connection* connection = Connection::current())
                XEmbed::send(blitter->display, connection->xembedAtoms(), embedder, XEmbed::kRequestFocus);
        return true;
    });
}

bool Frame::runModalLoop(const std::function<bool()>& finished)
{
    Connection* connection = Connection::current();
    if (!connection)
        return false;
    pollfd descriptor{ConnectionNumber(connection->display()), POLLIN, 0};
    while (!finished()) {
        poll(&descriptor, 1, 50);
        connection->drainEvents();
    }
    return true;
}

void Frame::handleEvent(XEvent& event)
{
    switch (event.type) {
    case Expose: {
        const XExposeEvent& e = event.xexpose;
        drawDirtyRegion();
        blit(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
        break;
    }
    case ButtonPress:
        dispatchButton(event, true);
        break;
    case ButtonRelease:
        dispatchButton(event, false);
        break;
    case MotionNotify: {
        const XMotionEvent& e = event.xmotion;
        CPoint where(e.x, e.y);
        frame.platformOnMouseMoved(where, CButtonState(heldButtonsOf(e.state) | modifiersOf(e.state)));
        break;
    }
    case LeaveNotify:
        frame.platformOnMouseExited();
        break;
    case KeyPress:
        dispatchKey(event, true);
        break;
    case KeyRelease:
        dispatchKey(event, false);
        break;
    case ClientMessage:
        handleClientMessage(event);
        break;
    case DestroyNotify:
        // Our window went with the host's: nothing may touch it any more.
        if (event.xdestroywindow.window == window) {
            windowDestroyed = true;
            if (Connection* connection = Connection::current())
                connection->removeWindow(window);
        }
        break;
    default:
        break;
    }
}

void Frame::handleClientMessage(XEvent& event)
{
    const XClientMessageEvent& e = event.xclient;
    Connection* connection = Connection::current();
    if (!connection || e.message_type != connection->xembedAtoms().xembed || e.format != 32)
        return;
    switch (e.data.l[1]) {
    case XEmbed::kEmbeddedNotify:
        // data1: the embedder's window, which focus requests go to.
        embedder = static_cast<unsigned long>(e.data.l[3]);
        break;
    case XEmbed::kWindowActivate:
    case XEmbed::kWindowDeactivate:
    case XEmbed::kFocusIn:
    case XEmbed::kFocusOut:
    case XEmbed::kModalityOn:
    case XEmbed::kModalityOff:
    case XEmbed::kRegisterAccelerator:
    case XEmbed::kUnregisterAccelerator:
    case XEmbed::kActivateAccelerator:
    default:
        // The editor has no focus chain, no accelerators and no modal state of its own to
        // keep in step with the embedder: keys reach it as key events either way.
        break;
    }
}

void Frame::dispatchButton(XEvent& event, bool press)
{
    const XButtonEvent& e = event.xbutton;
    const int32_t modifiers = modifiersOf(e.state);
    // Buttons 4 to 7 are the wheel: up, down, left, right.
    if (e.button >= 4 && e.button <= 7) {
        if (press) {
            const CMouseWheelAxis axis = e.button <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
            const float distance = (e.button == 4 || e.button == 7) ? 1.f : -1.f;
            frame.platformOnMouseWheel(CPoint(e.x, e.y), axis, distance, CButtonState(modifiers));
        }
        return;
    }
    CPoint where(e.x, e.y);
    int32_t state = buttonBit(e.button) | modifiers;
    if (press) {
        if (e.button == lastClickButton && e.time - lastClickTime < kDoubleClickMilliseconds)
            state |= kDoubleClick;
        lastClickButton = e.button;
        lastClickTime = e.time;
        frame.platformOnMouseDown(where, CButtonState(state));
    } else {
        frame.platformOnMouseUp(where, CButtonState(state));
    }
}

void Frame::dispatchKey(XEvent& event, bool press)
{
    VstKeyCode key = keyCodeOf(event.xkey);
    if (key.character == 0 && key.virt == 0)
        return;
    if (press)
        frame.platformOnKeyDown(key);
    else
        frame.platformOnKeyUp(key);
}

} // namespace VSTGUI::X11

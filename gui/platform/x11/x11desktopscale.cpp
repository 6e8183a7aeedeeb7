#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <string>

#include "gui/lib/contentscale.h"
#include "gui/platform/desktopscale.h"
#include "gui/platform/x11/x11connection.h"
#include "gui/platform/x11/x11errortrap.h"

namespace VSTGUI {

namespace X11 {

namespace {
// The resolution at which a desktop draws at 100 %.
constexpr double kUnscaledDotsPerInch = 96.0;
// Far more than any resource database holds; counted in 32-bit units.
constexpr long kLongestResourceText = 1L << 22;

// The RESOURCE_MANAGER property of the first screen's root window, as the server holds it
// now (Xlib's XResourceManagerString keeps the text it found when the display opened).
std::string resourceManagerText(Display* display)
{
    ErrorTrap trap(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, kLongestResourceText, False,
                           XA_STRING, &type, &format, &count, &remaining, &data) == Success &&
        data) {
        if (type == XA_STRING && format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// A number alone, blanks around it allowed, in any locale.
bool parseNumber(std::string_view text, double& number)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

double contentScaleFactorFromResources(std::string_view resources)
{
    if (resources.empty())
        return 1.0;
    XrmInitialize();
    const std::string text(resources);
    XrmDatabase database = XrmGetStringDatabase(text.c_str());
    if (!database)
        return 1.0;
    double factor = 1.0;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // The value's size counts its terminating zero.
        const std::string_view dpiText(value.addr, value.size > 0 ? value.size - 1 : 0);
        double dotsPerInch = 0;
        if (parseNumber(dpiText, dotsPerInch))
            factor = dotsPerInch / kUnscaledDotsPerInch;
    }
    XrmDestroyDatabase(database);
    return isUsableContentScaleFactor(factor) ? factor : 1.0;
}

} // namespace X11

double desktopContentScaleFactor()
{
    // The layer's connection when its editors have one open; otherwise one just for this.
    if (X11::Connection* connection = X11::Connection::current())
        return X11::contentScaleFactorFromResources(X11::resourceManagerText(connection->display()));
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1.0;
    const double factor = X11::contentScaleFactorFromResources(X11::resourceManagerText(display));
    {
        X11::ErrorTrap trap(display);
        XCloseDisplay(display);
    }
    return factor;
}

} // namespace VSTGUI

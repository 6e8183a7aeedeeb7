#include "gui/platform/x11/x11errortrap.h"

#include <X11/Xlib.h>

namespace VSTGUI::X11 {

namespace {
// The outermost trap installs the handler and puts the previous one back; inner traps of
// the same connection only count.
Display* trappedDisplay = nullptr;
int trapDepth = 0;
XErrorHandler previousHandler = nullptr;
unsigned long droppedErrors = 0;

int dropOwnErrors(Display* display, XErrorEvent* event)
{
    if (display == trappedDisplay) {
        ++droppedErrors;
        return 0;
    }
    return previousHandler ? previousHandler(display, event) : 0;
}
} // namespace

ErrorTrap::ErrorTrap(Display* trapped) : display(trapped), errorsAtStart(droppedErrors)
{
    if (trapDepth++ == 0) {
        trappedDisplay = display;
        previousHandler = XSetErrorHandler(dropOwnErrors);
    }
}

ErrorTrap::~ErrorTrap()
{
    if (--trapDepth == 0) {
        XSetErrorHandler(previousHandler);
        previousHandler = nullptr;
        trappedDisplay = nullptr;
    }
}

void ErrorTrap::sync()
{
    XSync(display, False);
}

unsigned long ErrorTrap::errorCount() const
{
    return droppedErrors - errorsAtStart;
}

unsigned long ErrorTrap::droppedErrorCount()
{
    return droppedErrors;
}

} // namespace VSTGUI::X11

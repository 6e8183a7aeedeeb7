#include "gui/platform/x11/x11connection.h"

#include <X11/Xlib.h>

#include <vector>

#include "gui/lib/sharedpointer.h"
#include "gui/platform/runloop.h"
#include "gui/platform/x11/x11errortrap.h"
#include "gui/platform/x11/x11frame.h"

namespace VSTGUI::X11 {

class Connection::Readable : public IEventHandler
{
public:
    explicit Readable(Connection& c) : connection(c) {}
    void onEvent() override { connection.drainEvents(); }

    Connection& connection;
    SharedPointer<IRunLoop> runLoop; // the loop the descriptor is registered with
};

namespace {
Connection* shared = nullptr;

void drainShared()
{
    if (shared)
        shared->drainEvents();
}
} // namespace

Connection* Connection::acquire()
{
    if (!shared) {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        shared = new Connection(display);
    }
    ++shared->useCount;
    return shared;
}

void Connection::release()
{
    if (shared && --shared->useCount <= 0) {
        delete shared;
        shared = nullptr;
    }
}

Connection* Connection::current()
{
    return shared;
}

Connection::Connection(Display* display)
    : xDisplay(display), atoms(XEmbed::internAtoms(display)), readable(new Readable(*this))
{
    IRunLoop* loop = RunLoop::get();
    if (loop && loop->registerEventHandler(ConnectionNumber(display), readable))
        readable->runLoop = loop;
    RunLoop::setAfterCallback(&drainShared);
}

Connection::~Connection()
{
    if (readable->runLoop)
        readable->runLoop->unregisterEventHandler(readable);
    RunLoop::setAfterCallback(nullptr);
    delete readable;
    // Closing reads what the server still has to say, errors of late requests included.
    ErrorTrap trap(xDisplay);
    XCloseDisplay(xDisplay);
}

void Connection::addWindow(unsigned long window, Frame* frame)
{
    windows[window] = frame;
}

void Connection::removeWindow(unsigned long window)
{
    windows.erase(window);
}

void Connection::drainEvents()
{
    ErrorTrap trap(xDisplay);
    // Xlib may already hold events it read while answering a request, and the descriptor
    // does not signal those: drain the queue on every callback.
    while (XPending(xDisplay) > 0) {
        XEvent event;
        XNextEvent(xDisplay, &event);
        if (auto found = windows.find(event.xany.window); found != windows.end())
            found->second->handleEvent(event);
    }
    std::vector<unsigned long> open;
    for (const auto& entry : windows)
        open.push_back(entry.first);
    for (unsigned long window : open)
        if (auto found = windows.find(window); found != windows.end())
            found->second->drawDirtyRegion();
    XFlush(xDisplay);
}

} // namespace VSTGUI::X11

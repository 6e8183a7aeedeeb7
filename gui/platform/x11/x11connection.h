#pragma once
// The one display connection that every X11 frame of the process shares. It opens with
// the first frame and closes with the last; while open, its file descriptor is registered
// with the run loop, and every run-loop callback of the layer drains the queued events.
//
// Threading: UI thread only.

#include <map>

#include "gui/platform/x11/xembed.h"

using Display = struct _XDisplay;

namespace VSTGUI::X11 {

class Frame;

class Connection
{
public:
    // The shared connection, opened on first use; null when no display can be opened.
    static Connection* acquire();
    static void release();
    // The open connection, or null.
    static Connection* current();

    Display* display() const { return xDisplay; }
    const XEmbed::Atoms& xembedAtoms() const { return atoms; }
    void addWindow(unsigned long window, Frame* frame);
    void removeWindow(unsigned long window);

    // Handles every queued event, redraws what became dirty and flushes; X errors of the
    // layer's requests are dropped on the way (ErrorTrap).
    void drainEvents();

private:
    explicit Connection(Display* display);
    ~Connection();

    class Readable;
    Display* xDisplay;
    XEmbed::Atoms atoms;
    std::map<unsigned long, Frame*> windows;
    Readable* readable;
    int useCount = 0;
};

} // namespace VSTGUI::X11

/*
 * Interns the two XEmbed atoms, writes _XEMBED_INFO on a client window and sends _XEMBED client
 * messages to the embedder. Callers intern the atoms once and pass them to the other two
 * functions.
 */
#include "gui/platform/x11/xembed.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace VSTGUI::X11::XEmbed {

Atoms internAtoms(Display* display)
{
    Atoms atoms;
    // False lets the server create each atom if it does not exist yet.
    atoms.xembed = XInternAtom(display, "_XEMBED", False);
    atoms.xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
    return atoms;
}

void publishInfo(Display* display, const Atoms& atoms, unsigned long window)
{
    // Format-32 properties are handed to Xlib as longs, whatever their size on the wire.
    const long info[2] = {kProtocolVersion, kFlagMapped};
    // PropModeReplace overwrites any earlier value, so publishing again still leaves one two-item
    // value. The count is in 32-bit items, not bytes.
    XChangeProperty(display, window, atoms.xembedInfo, atoms.xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
}

void send(Display* display, const Atoms& atoms, unsigned long embedder, Message message, long detail, long data1,
          long data2)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = embedder;
    event.xclient.message_type = atoms.xembed;
    event.xclient.format = 32;
    // The five longs follow the XEmbed layout: time, message, detail, then two data words.
    // CurrentTime is sent in place of a server timestamp.
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = message;
    event.xclient.data.l[2] = detail;
    event.xclient.data.l[3] = data1;
    event.xclient.data.l[4] = data2;
    XSendEvent(display, embedder, False, NoEventMask, &event);
}

} // namespace VSTGUI::X11::XEmbed

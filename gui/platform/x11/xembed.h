#pragma once
// The client side of the XEmbed protocol, which Linux hosts built on GTK sockets or on
// XEmbed components expect from an embedded window: the window carries the property
// _XEMBED_INFO (protocol version and the "mapped" flag) before the embedder can see it, and
// the embedder talks to it with _XEMBED client messages (embedded-notify, window activation,
// focus in and out, modality, accelerators). A client asks the embedder for the keyboard
// focus with XEMBED_REQUEST_FOCUS.
//
// Threading: UI thread only.

#include <cstdint>

using Display = struct _XDisplay;

namespace VSTGUI::X11::XEmbed {

constexpr long kProtocolVersion = 0;
constexpr long kFlagMapped = 1 << 0;

// Messages (the second long of an _XEMBED client message).
enum Message : long
{
    kEmbeddedNotify = 0,
    kWindowActivate = 1,
    kWindowDeactivate = 2,
    kRequestFocus = 3,
    kFocusIn = 4,
    kFocusOut = 5,
    kFocusNext = 6,
    kFocusPrev = 7,
    kModalityOn = 10,
    kModalityOff = 11,
    kRegisterAccelerator = 12,
    kUnregisterAccelerator = 13,
    kActivateAccelerator = 14,
};

struct Atoms
{
    unsigned long xembed = 0;      // _XEMBED: the client messages' type
    unsigned long xembedInfo = 0;  // _XEMBED_INFO: the property and its type
};

Atoms internAtoms(Display* display);
// Writes _XEMBED_INFO {version 0, mapped} on `window`.
void publishInfo(Display* display, const Atoms& atoms, unsigned long window);
// Sends `message` to `embedder`, as XEmbed sends every message: to the window itself, with
// no event mask.
void send(Display* display, const Atoms& atoms, unsigned long embedder, Message message, long detail = 0,
          long data1 = 0, long data2 = 0);

} // namespace VSTGUI::X11::XEmbed

#pragma once
// X11 key events as VstKeyCode: named keys as virtual keys, the rest as characters.

#include <X11/Xlib.h>

#include "gui/lib/vstkeycode.h"

namespace VSTGUI::X11 {

VstKeyCode keyCodeOf(XKeyEvent& event);

} // namespace VSTGUI::X11

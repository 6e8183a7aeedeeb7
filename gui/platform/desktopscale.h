#pragma once
// The desktop's content scale factor, for editors whose host tells none: on X11 the X
// server's "Xft.dpi" resource (the font resolution the desktop sets, 192 on a screen at
// 200 %) over 96. Desktops keep it in the RESOURCE_MANAGER property of the root window, where
// xrdb writes it; it is read afresh on every call, so a change made since shows.
//
// Threading: UI thread only (it may use the layer's shared X connection).

#include <string_view>

namespace VSTGUI {

// The factor of the display in $DISPLAY: 1 without a display, without the resource, or when
// the resource is unreadable or gives a factor outside the usable range (contentscale.h).
double desktopContentScaleFactor();

namespace X11 {
// The factor that resource-manager text (xrdb's format, "Xft.dpi:\t192\n...") gives, by
// the rules above.
double contentScaleFactorFromResources(std::string_view resources);
} // namespace X11

} // namespace VSTGUI

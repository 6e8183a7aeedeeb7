#pragma once
// The screen's scale the editor takes in an LV2 host: the host's ui:scaleFactor, unless the
// host gives none, gives one outside the usable range (0.5 to 4, gui/lib/contentscale.h), or
// gives one that says nothing about the screen (1 from a host of Carla's family,
// editorhost/screenscale.h); else the desktop's (the X server's Xft.dpi over 96).
//
// Threading: UI thread (the desktop's scale may use the GUI layer's X connection).
#include "lv2ui/hostfeatures.h"

namespace lv2ui {

double contentScaleFactorFor(const HostFeatures& host);

} // namespace lv2ui

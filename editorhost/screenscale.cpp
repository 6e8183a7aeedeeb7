/*
 * Decides whether a host's factor counts, and falls back to the desktop's scale when no factor is
 * given.
 */
#include "editorhost/screenscale.h"

#include "gui/platform/desktopscale.h"

namespace editorhost {

bool isTheHostsScale(HostScaleFactors kind, double factor)
{
    return kind == HostScaleFactors::theHostsOwn || factor != 1.0;
}

double screenScale(std::optional<double> hostsScale)
{
    return hostsScale ? *hostsScale : VSTGUI::desktopContentScaleFactor();
}

} // namespace editorhost

#include "lv2ui/screenscale.h"

#include "gui/lib/contentscale.h"
#include "gui/platform/desktopscale.h"

namespace lv2ui {

double contentScaleFactorFor(const HostFeatures& host)
{
    if (host.scaleFactor && VSTGUI::isUsableContentScaleFactor(*host.scaleFactor) &&
        !(host.isCarlasFamily && *host.scaleFactor == 1.0))
        return *host.scaleFactor;
    return VSTGUI::desktopContentScaleFactor();
}

} // namespace lv2ui

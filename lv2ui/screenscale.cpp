/*
 * Lets the host's factor through only when it is present, usable and, judged by the host's family,
 * informative; editorhost::screenScale then decides from that factor, or from nothing.
 */
#include "lv2ui/screenscale.h"

#include "editorhost/screenscale.h"

#include "gui/lib/contentscale.h"

namespace lv2ui {

double contentScaleFactorFor(const HostFeatures& host)
{
    using editorhost::HostScaleFactors;
    const HostScaleFactors kind = host.isCarlasFamily ? HostScaleFactors::oneSaysNothing : HostScaleFactors::theHostsOwn;
    std::optional<double> hostsScale;
    if (host.scaleFactor && VSTGUI::isUsableContentScaleFactor(*host.scaleFactor) &&
        editorhost::isTheHostsScale(kind, *host.scaleFactor))
        hostsScale = host.scaleFactor;
    return editorhost::screenScale(hostsScale);
}

} // namespace lv2ui

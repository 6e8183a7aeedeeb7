/*
 * Picks the platform frame for a requested type: a headless frame for kHeadless, the X11 frame for
 * the X11 embedding and the default native type, and null for a missing callback or any other
 * type.
 */
#include "gui/platform/headless/headlessframe.h"
#include "gui/platform/iplatformframe.h"
#include "gui/platform/x11/x11frame.h"

namespace VSTGUI {

std::unique_ptr<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                                                    PlatformType type, IPlatformFrameConfig*)
{
    if (!frame)
        return nullptr;
    switch (type) {
    case PlatformType::kHeadless:
        return std::make_unique<HeadlessFrame>(*frame, size);
    case PlatformType::kX11EmbedWindowID:
    case PlatformType::kDefaultNative:
        return X11::Frame::create(*frame, size, parent);
    default:
        return nullptr;
    }
}

} // namespace VSTGUI

#include "gui/lib/vstguiinit.h"

#include "gui/lib/cfontdesc.h"
#include "gui/lib/platform/textlayout.h"

namespace VSTGUI {

namespace {
bool initialized = false;
PlatformInstanceHandle instanceHandle = nullptr;
} // namespace

void init(PlatformInstanceHandle instance)
{
    TextLayout::keepLibrariesLoaded();
    instanceHandle = instance;
    initialized = true;
}

void exit()
{
    // Text layout keeps a font map and a layout context, the built-in fonts their pango
    // descriptions; all are made again on demand.
    TextLayout::releaseSharedContext();
    releaseBuiltInFontCaches();
    initialized = false;
    instanceHandle = nullptr;
}

bool isInitialized()
{
    return initialized;
}

PlatformInstanceHandle getPlatformInstanceHandle()
{
    return instanceHandle;
}

} // namespace VSTGUI

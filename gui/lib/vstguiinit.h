#pragma once
// Start and end of the GUI layer's platform services, once per process. The editor calls
// init() when its first instance is made and exit() when its last one goes.

#include "gui/lib/vstguibase.h"

namespace VSTGUI {

void init(PlatformInstanceHandle instance);
void exit();
bool isInitialized();
PlatformInstanceHandle getPlatformInstanceHandle();

} // namespace VSTGUI

#pragma once
// What the host offers the UI at instantiation, read once from its LV2_Feature list.
//
// Hosts differ (as measured with each): jalv 1.6.6 (jalv.gtk3) gives the parent, ui:resize,
// urid:map, options without ui:scaleFactor, instance-access and data-access, and no ui:touch;
// Ardour 7 gives all of these and ui:touch, and ui:scaleFactor as its "GUI and font scaling"
// (1 at 100 %, 2 at 200 %); Carla 2.5 gives all of these and ui:scaleFactor as its frontend's
// scale, 1 unless the frontend says otherwise. Carla 2.5's UI bridge (carla-bridge-lv2-x11, a
// process of its own) gives no instance-access or data-access, and ui:touch without its data. A
// host of Carla's family is known by a feature only Carla offers (ui:makeSONameResident).
//
// Threading: made in instantiate (UI thread), read-only afterwards.
#include <lv2/core/lv2.h>
#include <lv2/data-access/data-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <optional>

namespace lv2ui {

struct HostFeatures {
    void* parentWindow = nullptr;                         // ui:parent: the X11 window id
    const LV2UI_Resize* resize = nullptr;                 // ui:resize, or null
    const LV2UI_Touch* touch = nullptr;                   // ui:touch, or null
    LV2_Handle pluginInstance = nullptr;                  // instance-access, or null
    const LV2_Extension_Data_Feature* dataAccess = nullptr;  // data-access, or null
    LV2_URID_Map* map = nullptr;                          // urid:map, or null
    std::optional<double> scaleFactor;                    // ui:scaleFactor among the options
    bool isCarlasFamily = false;

    static HostFeatures from(const LV2_Feature* const* features);
};

} // namespace lv2ui

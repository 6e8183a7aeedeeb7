/*
 * Reads the UI's feature list once into HostFeatures: each known URI fills its field, the map and
 * options pointers are held aside, and features whose data lacks its function are dropped
 * afterwards. The scale factor is then sought among the options through that map, so without
 * urid:map there is none.
 */
#include "lv2ui/hostfeatures.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>

#include <cstring>

namespace lv2ui {

namespace {

// Carla's own feature for keeping a UI library loaded; no other host offers it.
constexpr const char* carlasResidencyFeature = "http://lv2plug.in/ns/extensions/ui#makeSONameResident";

// A feature without a URI matches nothing.
bool is(const LV2_Feature* feature, const char* uri)
{
    return feature->URI && std::strcmp(feature->URI, uri) == 0;
}

// ui:scaleFactor among the options, as an atom:Float (what hosts send) or atom:Double; needs the
// host's urid:map to know the keys.
std::optional<double> scaleFactorAmong(const LV2_Options_Option* options, LV2_URID_Map* map)
{
    if (!options || !map || !map->map)
        return std::nullopt;
    const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID atomFloat = map->map(map->handle, LV2_ATOM__Float);
    const LV2_URID atomDouble = map->map(map->handle, LV2_ATOM__Double);
    // The options end at a zero key; the first option with the scale key and a matching type and
    // size wins, while one of another type or size is skipped and the search goes on.
    for (const LV2_Options_Option* option = options; option->key != 0; ++option) {
        if (option->key != key || !option->value)
            continue;
        if (option->type == atomFloat && option->size == sizeof(float)) {
            float value = 0;
            // memcpy reads the value without assuming it is aligned for a float.
            std::memcpy(&value, option->value, sizeof(value));
            return value;
        }
        if (option->type == atomDouble && option->size == sizeof(double)) {
            double value = 0;
            std::memcpy(&value, option->value, sizeof(value));
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

HostFeatures HostFeatures::from(const LV2_Feature* const* features)
{
    HostFeatures found;
    LV2_URID_Map* map = nullptr;
    const LV2_Options_Option* options = nullptr;
    // When a URI appears more than once, the later occurrence overwrites the field.
    for (const LV2_Feature* const* each = features; each && *each; ++each) {
        const LV2_Feature* feature = *each;
        if (is(feature, LV2_UI__parent))
            found.parentWindow = feature->data;
        else if (is(feature, LV2_UI__resize))
            found.resize = static_cast<const LV2UI_Resize*>(feature->data);
        else if (is(feature, LV2_UI__touch))
            found.touch = static_cast<const LV2UI_Touch*>(feature->data);
        else if (is(feature, LV2_INSTANCE_ACCESS_URI))
            found.pluginInstance = feature->data;
        else if (is(feature, LV2_DATA_ACCESS_URI))
            found.dataAccess = static_cast<const LV2_Extension_Data_Feature*>(feature->data);
        else if (is(feature, LV2_URID__map))
            map = static_cast<LV2_URID_Map*>(feature->data);
        else if (is(feature, LV2_OPTIONS__options))
            options = static_cast<const LV2_Options_Option*>(feature->data);
        else if (is(feature, carlasResidencyFeature))
            found.isCarlasFamily = true;
    }
    // A feature without its data is no feature.
    if (found.resize && !found.resize->ui_resize)
        found.resize = nullptr;
    if (found.touch && !found.touch->touch)
        found.touch = nullptr;
    if (found.dataAccess && !found.dataAccess->data_access)
        found.dataAccess = nullptr;
    // A map without its map function is kept out of found.map, yet still reaches scaleFactorAmong,
    // which checks it itself.
    if (map && map->map)
        found.map = map;
    found.scaleFactor = scaleFactorAmong(options, map);
    return found;
}

} // namespace lv2ui

/*
 * Gives each distinct URI a nonzero number, in the order it was first mapped, and turns a number
 * back into its URI. The constructor points both LV2 feature structs at this object, so a plug-in
 * calling through their C function pointers reaches map and unmap.
 */
#include "tools/lv2host/urimap.h"

namespace lv2host {

UriMap::UriMap()
{
    mapData.handle = this;
    mapData.map = [](LV2_URID_Map_Handle handle, const char* uri) { return static_cast<UriMap*>(handle)->map(uri); };
    unmapData.handle = this;
    unmapData.unmap = [](LV2_URID_Unmap_Handle handle, LV2_URID urid) {
        return static_cast<UriMap*>(handle)->unmap(urid);
    };
}

LV2_URID UriMap::map(const char* uri)
{
    if (!uri)
        return 0;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = ids.find(uri);
    if (found != ids.end())
        return found->second;
    uris.push_back(std::make_unique<std::string>(uri));
    // The number is the table's size after the push, so the first URI gets 1 and the second gets
    // 2. That leaves 0 for a null URI and for unknown numbers in unmap.
    const auto id = static_cast<LV2_URID>(uris.size());
    ids.emplace(uri, id);
    return id;
}

const char* UriMap::unmap(LV2_URID urid) const
{
    const std::lock_guard<std::mutex> guard(lock);
    if (urid == 0 || urid > uris.size())
        return nullptr;
    return uris[urid - 1]->c_str();
}

} // namespace lv2host

/*
 * Scans the host's feature list for urid:map and, when its map function is callable, maps each URI
 * the instance needs once; otherwise the defaults come back, with available false and every URID
 * zero.
 */
#include "lv2/mappeduris.h"

#include "lv2/lv2identity.h"

#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>

#include <cstring>

namespace lv2shell {

MappedUris MappedUris::from(const LV2_Feature* const* features)
{
    const LV2_URID_Map* map = nullptr;
    // The list ends at a null entry and a null list counts as empty; if urid:map appears twice,
    // the later one wins.
    for (const LV2_Feature* const* feature = features; feature && *feature; ++feature) {
        if ((*feature)->URI && std::strcmp((*feature)->URI, LV2_URID__map) == 0)
            map = static_cast<const LV2_URID_Map*>((*feature)->data);
    }
    MappedUris uris;
    if (!map || !map->map)
        return uris;
    const auto mapped = [map](const char* uri) { return map->map(map->handle, uri); };
    uris.atomSequence = mapped(LV2_ATOM__Sequence);
    uris.atomInt = mapped(LV2_ATOM__Int);
    uris.midiEvent = mapped(LV2_MIDI__MidiEvent);
    uris.editorPage = mapped(lv2identity::editorPageKey);
    uris.editorScale = mapped(lv2identity::editorScaleKey);
    uris.editorMessages = EditorSettingsUrids::from(*map);
    uris.available = true;
    return uris;
}

} // namespace lv2shell

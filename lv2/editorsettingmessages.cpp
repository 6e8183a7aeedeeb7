/*
 * Reads and builds the LV2 patch:Get and patch:Set atom objects that carry the editor's page and
 * scale settings between the plug-in and its UI. readEditorSettingMessage checks the atom's header
 * against the bytes given; propertiesOf then walks the object's properties within its stated size,
 * fourBytes pulls out their 4-byte URID or Int bodies, and settingOf turns the property URID into
 * a control ID. editorSettingSet and editorSettingsGet lay out the same objects as fixed structs,
 * with propertyOf as the inverse mapping. All of them rely on the URIDs that
 * EditorSettingsUrids::from maps beforehand.
 */
#include "lv2/editorsettingmessages.h"

#include "lv2/lv2identity.h"

#include "core/controlids.h"

#include <lv2/atom/util.h>
#include <lv2/patch/patch.h>

#include <cstring>

namespace lv2shell {

namespace {

std::optional<uint32_t> settingOf(const EditorSettingsUrids& urids, LV2_URID property)
{
    // An unmapped URID is 0, so without this check a property of 0 would match a setting whose key
    // also failed to map.
    if (property == 0)
        return std::nullopt;
    if (property == urids.editorPage)
        return controlID::m_uVIEW;
    if (property == urids.editorScale)
        return scaleGuiControlID;
    return std::nullopt;
}

std::optional<LV2_URID> propertyOf(const EditorSettingsUrids& urids, uint32_t controlID)
{
    // The inverse of settingOf: the property URID under which each setting is reported.
    if (controlID == controlID::m_uVIEW)
        return urids.editorPage;
    if (controlID == scaleGuiControlID)
        return urids.editorScale;
    return std::nullopt;
}

// A property's 4-byte body, if its value is of `type` and holds exactly 4 bytes.
template <typename Body>
std::optional<Body> fourBytes(const LV2_Atom& value, LV2_URID type)
{
    static_assert(sizeof(Body) == 4);
    if (value.type != type || value.size != sizeof(Body))
        return std::nullopt;
    Body body;
    // The body follows the 8-byte atom header directly; memcpy reads it without relying on its
    // alignment or its type.
    std::memcpy(&body, &value + 1, sizeof(body));
    return body;
}

// What an object's properties say of a patch message: its patch:property and patch:value, the
// last of each where one is given twice.
struct Properties {
    const LV2_Atom* property = nullptr;
    const LV2_Atom* value = nullptr;
};

std::optional<Properties> propertiesOf(const LV2_Atom_Object_Body& object, uint32_t size,
                                       const EditorSettingsUrids& urids)
{
    Properties found;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&object + 1);
    // Offsets count from the first property; size is the object's body size, which the caller has
    // already checked is at least the body header, so this subtraction cannot wrap.
    const uint32_t end = size - static_cast<uint32_t>(sizeof(LV2_Atom_Object_Body));
    for (uint32_t offset = 0; offset < end;) {
        if (end - offset < sizeof(LV2_Atom_Property_Body))
            return std::nullopt;  // a property cut short
        const auto* property = reinterpret_cast<const LV2_Atom_Property_Body*>(bytes + offset);
        // The bytes left for the value once this property's key and value header are counted: for
        // example, end 48, offset 24 and a 16-byte header leave 8.
        const uint32_t room = end - offset - static_cast<uint32_t>(sizeof(LV2_Atom_Property_Body));
        if (property->value.size > room)
            return std::nullopt;  // a value running past the object
        if (property->key == urids.patchProperty)
            found.property = &property->value;
        else if (property->key == urids.patchValue)
            found.value = &property->value;
        // Properties are padded to 8 bytes: a 4-byte Int value moves the offset by pad(16 + 4) =
        // 24. An offset padded past end ends the loop.
        offset += lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Property_Body)) + property->value.size);
    }
    return found;
}

LV2_Atom_Object objectHeader(const EditorSettingsUrids& urids, LV2_URID otype, uint32_t bodySize)
{
    // atom.size counts the body only, never the atom's own header; id 0 marks an object with no
    // identity of its own.
    LV2_Atom_Object object{};
    object.atom.size = bodySize;
    object.atom.type = urids.atomObject;
    object.body.id = 0;
    object.body.otype = otype;
    return object;
}

} // namespace

EditorSettingsUrids EditorSettingsUrids::from(const LV2_URID_Map& map)
{
    // Each URI is mapped through the host's map function with its handle.
    const auto mapped = [&map](const char* uri) { return map.map(map.handle, uri); };
    EditorSettingsUrids urids;
    urids.atomEventTransfer = mapped(LV2_ATOM__eventTransfer);
    urids.atomObject = mapped(LV2_ATOM__Object);
    urids.atomInt = mapped(LV2_ATOM__Int);
    urids.atomUrid = mapped(LV2_ATOM__URID);
    urids.patchGet = mapped(LV2_PATCH__Get);
    urids.patchSet = mapped(LV2_PATCH__Set);
    urids.patchProperty = mapped(LV2_PATCH__property);
    urids.patchValue = mapped(LV2_PATCH__value);
    urids.editorPage = mapped(lv2identity::editorPageKey);
    urids.editorScale = mapped(lv2identity::editorScaleKey);
    return urids;
}

std::optional<EditorSettingMessage> readEditorSettingMessage(const LV2_Atom* atom, uint32_t bytes,
                                                             const EditorSettingsUrids& urids)
{
    // In order: the header lies within bytes, the body fits in what remains, the atom is an
    // object, and it holds at least the object body header that propertiesOf reads. Type 0 is
    // refused so that an unmapped atomObject cannot match.
    if (!atom || bytes < sizeof(LV2_Atom) || atom->size > bytes - sizeof(LV2_Atom) || atom->type == 0 ||
        atom->type != urids.atomObject || atom->size < sizeof(LV2_Atom_Object_Body))
        return std::nullopt;
    const auto& object = reinterpret_cast<const LV2_Atom_Object*>(atom)->body;
    const bool isGet = object.otype == urids.patchGet;
    // An otype of 0 is refused for the same reason as a type of 0.
    if (object.otype == 0 || (!isGet && object.otype != urids.patchSet))
        return std::nullopt;
    const std::optional<Properties> properties = propertiesOf(object, atom->size, urids);
    if (!properties)
        return std::nullopt;

    EditorSettingMessage message;
    message.kind = isGet ? EditorSettingMessage::Kind::get : EditorSettingMessage::Kind::set;
    // A Get may omit patch:property and then asks for every setting; a Set without one fails
    // further down.
    if (properties->property) {
        const std::optional<LV2_URID> property = fourBytes<LV2_URID>(*properties->property, urids.atomUrid);
        message.controlID = property ? settingOf(urids, *property) : std::nullopt;
        if (!message.controlID)
            return std::nullopt;  // a property that is no setting, or no URID
    }
    if (isGet)
        return message;
    // A Set needs both a known setting and a value.
    if (!message.controlID || !properties->value)
        return std::nullopt;
    const std::optional<int32_t> index = fourBytes<int32_t>(*properties->value, urids.atomInt);
    if (!index)
        return std::nullopt;
    message.entryIndex = *index;
    return message;
}

std::optional<EditorSettingSet> editorSettingSet(const EditorSettingsUrids& urids, uint32_t controlID,
                                                 int32_t entryIndex)
{
    const std::optional<LV2_URID> property = propertyOf(urids, controlID);
    if (!property)
        return std::nullopt;
    EditorSettingSet set{};
    // The object's size excludes its own 8-byte atom header: 64 - 8 = 56 bytes of body.
    set.object = objectHeader(urids, urids.patchSet, sizeof(EditorSettingSet) - sizeof(LV2_Atom));
    set.property.key = urids.patchProperty;
    // Each property value is a 4-byte body; the padding fields stay zero because the set was
    // value-initialised.
    set.property.value = {sizeof(LV2_URID), urids.atomUrid};
    set.propertyBody = *property;
    set.value.key = urids.patchValue;
    set.value.value = {sizeof(int32_t), urids.atomInt};
    set.valueBody = entryIndex;
    return set;
}

EditorSettingsGet editorSettingsGet(const EditorSettingsUrids& urids)
{
    // A Get carries no properties, so its body is just the 8 bytes of id and otype.
    return {objectHeader(urids, urids.patchGet, sizeof(LV2_Atom_Object_Body))};
}

} // namespace lv2shell

#pragma once
// The editor's page and "Scale GUI" step as LV2 messages between the plug-in and its UI, which
// every host relays, whether it runs the UI beside the plug-in, in a bridge process of its own
// (Carla's carla-bridge-lv2-x11) or on another machine:
//
//   UI -> plug-in, on its atom input (port::midiInput), as atom:eventTransfer:
//     [ a patch:Get ]                                    the plug-in reports every setting
//     [ a patch:Get ; patch:property <uri>#editorPage ]   the plug-in reports that one
//     [ a patch:Set ; patch:property <uri>#editorPage ; patch:value 10 ]   sets the page
//   plug-in -> UI, on its atom output (PortMap::notifyOutput), which hosts hand the UI as
//   port_event in atom:eventTransfer:
//     [ a patch:Set ; patch:property <uri>#editorScale ; patch:value 4 ]   what the state holds
//
// The properties are the keys of the plug-in's state (lv2identity.h); values are atom:Int entry
// indices. Both sides read and write the messages here only, so they cannot disagree.
//
// Reading trusts nothing in the bytes: an atom whose sizes run past the bytes given, an object of
// another type, a Set whose value is no atom:Int of 4 bytes or whose property is no setting, a
// Get of a property that is no setting, all read as no message. Whether an index lies within a
// setting's entries is for the receiver to judge.
//
// Threading: pure functions over the caller's bytes; any thread, the audio thread included
// (nothing allocates). The URIDs are mapped once, where mapping is allowed.
#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <optional>

namespace lv2shell {

struct EditorSettingsUrids {
    LV2_URID atomEventTransfer = 0;
    LV2_URID atomObject = 0;
    LV2_URID atomInt = 0;
    LV2_URID atomUrid = 0;
    LV2_URID patchGet = 0;
    LV2_URID patchSet = 0;
    LV2_URID patchProperty = 0;
    LV2_URID patchValue = 0;
    LV2_URID editorPage = 0;   // lv2identity::editorPageKey
    LV2_URID editorScale = 0;  // lv2identity::editorScaleKey

    // Maps every URI through the host's urid:map (which may allocate: instantiation only).
    static EditorSettingsUrids from(const LV2_URID_Map& map);
};

struct EditorSettingMessage {
    enum class Kind { get, set };
    Kind kind = Kind::get;
    std::optional<uint32_t> controlID;  // the setting (39 the page, 131077 "Scale GUI"); none: a Get of all
    int32_t entryIndex = 0;             // a Set's value
};

// The message `atom` holds, if any, reading no byte past `bytes` (the atom's header included).
std::optional<EditorSettingMessage> readEditorSettingMessage(const LV2_Atom* atom, uint32_t bytes,
                                                             const EditorSettingsUrids& urids);

// A patch:Set of one setting, laid out as an atom:Object with two properties: what the UI sends
// for a choice of the user's and the plug-in reports. Its `object` is the atom to hand on.
struct EditorSettingSet {
    LV2_Atom_Object object;
    LV2_Atom_Property_Body property;
    LV2_URID propertyBody;
    uint32_t propertyPadding;
    LV2_Atom_Property_Body value;
    int32_t valueBody;
    uint32_t valuePadding;
};
static_assert(sizeof(EditorSettingSet) == 64, "an object of two 4-byte properties, each padded to 8 bytes");

// A patch:Get of every setting.
struct EditorSettingsGet {
    LV2_Atom_Object object;
};

// Nothing for a control ID that is no editor setting.
std::optional<EditorSettingSet> editorSettingSet(const EditorSettingsUrids& urids, uint32_t controlID,
                                                 int32_t entryIndex);
EditorSettingsGet editorSettingsGet(const EditorSettingsUrids& urids);

// The plug-in's report of a setting in its output sequence: an event's time stamp and its Set.
inline constexpr uint32_t reportEventBytes = sizeof(int64_t) + sizeof(EditorSettingSet);
// The output's buffer for one run's reports (a sequence of a Set of each of the two settings),
// which its rsz:minimumSize asks of hosts.
inline constexpr uint32_t reportBufferBytes = sizeof(LV2_Atom_Sequence) + 2 * reportEventBytes;

// The bytes an atom fills, its header included: what the UI hands the host's write function.
inline uint32_t atomBytes(const LV2_Atom& atom)
{
    return static_cast<uint32_t>(sizeof(LV2_Atom)) + atom.size;
}

} // namespace lv2shell

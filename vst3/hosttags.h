#pragma once
// Parameter tags and identifiers the shell adds beside the core's control IDs. The core's own
// parameters keep their control IDs as host tags; none of these is a core parameter.
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

// Host parameters "midiCC_0" .. "midiCC_127" carry tags 1000 + controller number.
constexpr ParamID MIDI_CC_ID_BASE = 1000;
constexpr ParamID MIDI_AFTERTOUCH_ID = 1128;  // "midiAT": channel pressure
constexpr ParamID MIDI_PITCH_BEND_ID = 1129;  // "midiPB": pitch bend
constexpr int32 kMidiControllerParameterCount = 130;

constexpr ParamID BYPASS_ID = 0x20000;
constexpr ParamID PROGRAM_CHANGE_ID = 0x70727374;  // 'prst': the program-change parameter "MyPresets"

// The program list "Factory Presets". Shares its number with an editor function ID, in a
// separate space of identifiers.
constexpr ProgramListID FACTORY_PROGRAM_LIST_ID = 0x20003;

// The editor's page selector, which program changes send back to its first page ("MainL").
constexpr ParamID kPageSelectorTag = 39;

inline bool isMidiControllerTag(ParamID tag)
{
    return tag >= MIDI_CC_ID_BASE && tag <= MIDI_PITCH_BEND_ID;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg

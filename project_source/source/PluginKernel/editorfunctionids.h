#pragma once
// Control tags of the editor's own functions. They sit above the plug-in's control IDs
// (0x20000 and up) so they never collide with a parameter. Only SCALE_GUI_SIZE is also a
// parameter of the plug-in (its "Scale GUI"); the others exist only inside the editor.
#include <cstdint>

enum EditorFunctionID : int32_t {
  XY_TRACKPAD = 131073,        // 0x20001: an XY pad with this tag binds its x and y tags instead
  VECTOR_JOYSTICK = 131074,    // 0x20002: listed in the description's tag table, unused
  PRESET_NAME = 131075,        // 0x20003: listed in the description's tag table, unused
  WRITE_PRESET_FILE = 131076,  // 0x20004: the "Write Preset" button (editor-only parameter)
  SCALE_GUI_SIZE = 131077,     // 0x20005: GUI scale index 0..5, the plug-in's "Scale GUI"
};

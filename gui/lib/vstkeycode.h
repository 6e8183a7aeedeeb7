#pragma once
// One key event: a character, or a virtual key for keys without one, and the modifiers.

#include <cstdint>

namespace VSTGUI {

enum VirtualKey : unsigned char
{
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE,
    VKEY_HELP,
};

enum KeyModifier : unsigned char
{
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3,
};

struct VstKeyCode
{
    int32_t character = 0; // Unicode code point, 0 for virtual keys
    unsigned char virt = 0;
    unsigned char modifier = 0;
};

inline VstKeyCode makeCharacterKey(int32_t character, unsigned char modifier = 0)
{
    return {character, 0, modifier};
}
inline VstKeyCode makeVirtualKey(unsigned char virt, unsigned char modifier = 0)
{
    return {0, virt, modifier};
}

} // namespace VSTGUI

/*
 * Turns one X11 key event into a VstKeyCode. Shift, Control and Mod1 in the event state become
 * modifier bits, and keysyms of named keys become virtual keys. Other keysyms become a character
 * when they are Latin-1 or carry a Unicode code point. The space bar is the only key given both a
 * virtual key and a character.
 */
#include "gui/platform/x11/x11keys.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace VSTGUI::X11 {

namespace {
// Keypad keys map to the same virtual key as the main keys, except keypad Enter, which stays apart
// from Return. Shift-tab (ISO_Left_Tab) still reads as Tab. Unlisted keysyms give 0, which
// keyCodeOf takes as "not a named key".
unsigned char virtualKeyOf(KeySym keysym)
{
    switch (keysym) {
    case XK_BackSpace:
        return VKEY_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return VKEY_TAB;
    case XK_Return:
        return VKEY_RETURN;
    case XK_KP_Enter:
        return VKEY_ENTER;
    case XK_Escape:
        return VKEY_ESCAPE;
    case XK_End:
    case XK_KP_End:
        return VKEY_END;
    case XK_Home:
    case XK_KP_Home:
        return VKEY_HOME;
    case XK_Left:
    case XK_KP_Left:
        return VKEY_LEFT;
    case XK_Right:
    case XK_KP_Right:
        return VKEY_RIGHT;
    case XK_Up:
    case XK_KP_Up:
        return VKEY_UP;
    case XK_Down:
    case XK_KP_Down:
        return VKEY_DOWN;
    case XK_Page_Up:
        return VKEY_PAGEUP;
    case XK_Page_Down:
        return VKEY_PAGEDOWN;
    case XK_Delete:
    case XK_KP_Delete:
        return VKEY_DELETE;
    case XK_Insert:
        return VKEY_INSERT;
    default:
        return 0;
    }
}

// Latin-1 keysyms are their code points; Unicode keysyms carry the code point in the low bits.
int32_t characterOf(KeySym keysym)
{
    // Example: keysym 0xe9 comes back as 233. Keysyms below 0x20 give 0.
    if (keysym >= 0x20 && keysym <= 0xff)
        return static_cast<int32_t>(keysym);
    // Example: 0x010020ac has the high byte 0x01, so 0x20ac is returned. Any other high byte gives
    // 0.
    if ((keysym & 0xff000000UL) == 0x01000000UL)
        return static_cast<int32_t>(keysym & 0x00ffffffUL);
    return 0;
}
} // namespace

VstKeyCode keyCodeOf(XKeyEvent& event)
{
    char text[8];
    KeySym keysym = 0;
    // Only the keysym is used. The text buffer is filled but never read, and the null last
    // argument passes no compose status.
    XLookupString(&event, text, sizeof(text), &keysym, nullptr);
    VstKeyCode key;
    if (event.state & ShiftMask)
        key.modifier |= MODIFIER_SHIFT;
    if (event.state & ControlMask)
        key.modifier |= MODIFIER_CONTROL;
    // Mod1 is read as Alternate. No other modifier mask is read.
    if (event.state & Mod1Mask)
        key.modifier |= MODIFIER_ALTERNATE;
    key.virt = virtualKeyOf(keysym);
    // A character is looked up only when the key has no virtual key, so named keys leave the
    // character at its default.
    if (key.virt == 0)
        key.character = characterOf(keysym);
    // Space is not in the virtual-key table, so it would otherwise arrive as character 0x20 alone.
    // Here it gets VKEY_SPACE as well as ' '.
    if (keysym == XK_space) {
        key.virt = VKEY_SPACE;
        key.character = ' ';
    }
    return key;
}

} // namespace VSTGUI::X11

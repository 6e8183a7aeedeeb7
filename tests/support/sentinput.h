#pragma once
// Mouse and key events sent straight to a window (XSendEvent), as a host that passes input on
// does. They need neither the server's pointer nor a place on the screen, so tests that use
// them pass on any screen and beside other tests' windows. Include after gtest: Xlib's macros
// clash with gtest's names.

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace testsupport {

class SentInput
{
public:
    SentInput(Display* display, Window window) : display(display), window(window) {}

    // `modifiers`: the keys held (ShiftMask, ControlMask, ...). Buttons 4 to 7 are wheel steps.
    void press(int x, int y, unsigned button = Button1, unsigned modifiers = 0)
    {
        sendButton(ButtonPress, x, y, button, modifiers);
    }
    void release(int x, int y, unsigned button = Button1, unsigned modifiers = 0)
    {
        sendButton(ButtonRelease, x, y, button, buttonMask(button) | modifiers);
    }
    void click(int x, int y, unsigned modifiers = 0)
    {
        press(x, y, Button1, modifiers);
        release(x, y, Button1, modifiers);
    }
    // A move with the button held.
    void drag(int x, int y, unsigned button = Button1)
    {
        XEvent event = base(MotionNotify);
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.state = buttonMask(button);
        XSendEvent(display, window, False, PointerMotionMask, &event);
        XFlush(display);
    }
    void key(KeySym symbol)
    {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent event = base(type);
            event.xkey.keycode = XKeysymToKeycode(display, symbol);
            XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        }
        XFlush(display);
    }

private:
    static unsigned buttonMask(unsigned button) { return button == Button1 ? Button1Mask : 0; }
    XEvent base(int type)
    {
        XEvent event{};
        event.type = type;
        event.xany.display = display;
        event.xany.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.same_screen = True;
        // Each event a second after the last: two clicks never read as a double click.
        time += 1000;
        event.xkey.time = time;
        return event;
    }
    void sendButton(int type, int x, int y, unsigned button, unsigned state)
    {
        XEvent event = base(type);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = button;
        event.xbutton.state = state;
        XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(display);
    }

    Display* display;
    Window window;
    Time time = 1;
};

} // namespace testsupport

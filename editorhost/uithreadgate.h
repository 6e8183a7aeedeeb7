#pragma once
// UiThreadGate: one thread at a time on the plug-in's UI side, whatever threads the host uses.
// Every format's editor host passes it: the VST3 view and controller, and the LV2 UI.
//
// The editor (its views, its drawing, its X connection, its timers), the callbacks the plug-in
// registers on the host's run loop (VST3) or the host's idle calls (LV2), and the controller's
// own state belong to the host's UI thread. Some hosts turn the run loop they offer from two
// threads at once: Carla's own host turns it from its engine's idle thread every 25 ms and from
// its main thread when it shows or hides the editor, loads or saves a state or reloads the
// plug-in, while it makes the view and controller calls on its main thread. The editors of every
// instance in the module share one X connection and one text layout cache, and the
// controller's values are plain doubles, so none of this may ever run on two threads at once.
//
// There are two ways through the gate, and both nest on one thread (a callback that calls the
// host, which calls the plug-in back, passes again):
// - HostCall, for the host's controller and view calls (VST3) and the UI's instantiate,
//   port_event and cleanup (LV2): waits until a callback under way on another thread has
//   finished. Callbacks are short (a redraw, a timer tick), and the thread inside may call the
//   host meanwhile, since it never waits for the one waiting here.
// - LoopCallback, for the host's run-loop callbacks (VST3) and idle calls (LV2): never waits
//   inside the host's callback. When another thread is inside, the callback does nothing and
//   the host calls again later (a ready descriptor stays ready, a timer comes round, the host
//   idles again).
//
// One gate serves the whole module, since the editors' drawing shares process-wide state.
// Hosts that keep to one thread always pass at once. The audio thread never comes here.

namespace editorhost {

class UiThreadGate
{
public:
    class HostCall
    {
    public:
        HostCall();
        ~HostCall();
        HostCall(const HostCall&) = delete;
        HostCall& operator=(const HostCall&) = delete;
    };

    class LoopCallback
    {
    public:
        LoopCallback();
        ~LoopCallback();
        LoopCallback(const LoopCallback&) = delete;
        LoopCallback& operator=(const LoopCallback&) = delete;
        // False: another thread is inside; the callback must return without doing anything.
        explicit operator bool() const { return entered; }

    private:
        bool entered;
    };
};

} // namespace editorhost

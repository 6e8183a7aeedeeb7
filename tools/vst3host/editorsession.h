#pragma once
// A plug-in's editor opened as a Linux host opens it: the controller's view "editor" is
// asked for, given the host's IPlugFrame (which also answers Linux::IRunLoop with the
// harness's run loop) and attached to a host window as "X11EmbedWindowID". The view asks
// the frame to resize; the window follows and the view hears onSize. The owner pumps the
// run loop (the plug-in's timers and its X connection live there).
//
// Threading: the host's UI thread only.

#include "tools/vst3host/hostobject.h"
#include "tools/vst3host/hostwindow.h"
#include "tools/vst3host/runloop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vst3host {

class PluginInstance;

struct EditorOptions
{
    int x = 0;  // where the host window goes on the screen
    int y = 0;
    const char* viewName = "editor";
};

class EditorSession
{
public:
    // Null with `error` filled when there is no display, no view or the view refuses X11.
    static std::unique_ptr<EditorSession> open(PluginInstance& instance, std::string& error,
                                               const EditorOptions& options = {});
    // Closes what is still open.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // removed() and the last release of the view; the window stays for inspection.
    void close();
    bool isOpen() const { return plugView != nullptr; }

    Steinberg::IPlugView* view() const { return plugView; }
    RunLoop& runLoop() { return loop; }
    HostWindow& window() { return *hostWindow; }
    // Every size the view asked for, in order.
    const std::vector<Steinberg::ViewRect>& resizeRequests() const { return frame.requests; }
    // Lets the plug-in's timers and events run for `duration`.
    void runFor(std::chrono::milliseconds duration);
    // Pumps until the plug-in has drawn what is pending, then writes the window as PNG.
    bool writePNG(const std::string& path, std::string& error);

private:
    // The host's side of the view: resize requests and the run loop.
    class Frame : public Steinberg::IPlugFrame
    {
    public:
        explicit Frame(EditorSession& owner) : session(owner) {}
        virtual ~Frame() = default;
        Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) SMTG_OVERRIDE;
        Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
        Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return refs.add(); }
        Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return refs.remove(); }

        std::vector<Steinberg::ViewRect> requests;

    private:
        EditorSession& session;
        HostOwnedCount refs;
    };

    EditorSession() = default;

    RunLoop loop;
    Frame frame{*this};
    std::unique_ptr<HostWindow> hostWindow;
    Steinberg::IPlugView* plugView = nullptr;
};

} // namespace vst3host

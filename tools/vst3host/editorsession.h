#pragma once
// A plug-in's editor opened as a Linux host opens it: the controller's view "editor" is
// asked for, given the host's IPlugFrame (which also answers Linux::IRunLoop with the
// harness's run loop) and attached to a host window as "X11EmbedWindowID". The owner pumps
// the run loop (the plug-in's timers and its X connection live there).
//
// By default the session keeps the habits of a conventional Linux host:
// - it sizes its window from getSize before it attaches the view, and maps it first;
// - it takes the view's window only with _XEMBED_INFO on it and then speaks XEmbed to it as
//   the embedder (embedded-notify, window activate, focus in);
// - it resizes only when the view asks (resizeView), and only when the request differs from
//   what getSize answers; then it calls onSize;
// - it moves every edit of a stepped parameter onto the parameter's step grid and sends it
//   back to the controller (as Ardour does), from its idle work in runFor.
// EditorOptions switches each habit to the other one that hosts show. A host may also tell
// the view the screen's scale (IPlugViewContentScaleSupport, or the same interface under
// PreSonus's name IPlugInViewScaling, as Ardour asks for it), as JUCE-based hosts, Bitwig,
// REAPER and Ardour do; the session then sizes its window from getSize, as they do. Whole
// sequences of real hosts are in editorhabits.h.
//
// Threading: the host's UI thread, except resizeView, which the plug-in may call from whatever
// thread runs its callbacks when the host turns its loop from a second thread
// (LoopTurningThread): the host window and what the session records are kept under a lock
// that is never held while the plug-in is called.

#include "tools/harness/hostwindow.h"
#include "tools/vst3host/hostobject.h"
#include "tools/vst3host/runloop.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vst3host {

using harness::HostWindow;
using harness::XEmbedInfo;

class PluginInstance;

// When a host tells the view the screen's scale (EditorOptions::contentScales).
enum class ContentScaleMoment
{
    beforeAttach,  // after setFrame, before attached, then the size read (Ardour)
    afterAttach,   // once the view is attached and embedded (Bitwig)
    // Each before attached; once attached and embedded the last one twice more, the size read
    // after each (JUCE 7: JUCE-based hosts, Carla 2.5).
    beforeAndTwiceAfterAttach,
};

// The declaration through which a host asks the view for its scale support: one identifier.
enum class ContentScaleInterface
{
    steinberg,  // IPlugViewContentScaleSupport
    presonus,   // Presonus::IPlugInViewScaling (Ardour)
};

struct EditorOptions
{
    int x = 0;  // where the host window goes on the screen
    int y = 0;
    const char* viewName = "editor";
    // false: attaches the view to a 1 × 1 window, asks getSize only afterwards and resizes
    // to it (calling onSize when callOnSize holds).
    bool sizeWindowBeforeAttach = true;
    // false: maps its window only after attached.
    bool mapWindowBeforeAttach = true;
    // false: embeds whatever window the view makes and sends it no XEmbed message.
    bool requireXEmbed = true;
    // false: resizes its window on resizeView but never calls onSize.
    bool callOnSize = true;
    // false: leaves the plug-in's edits as they come.
    bool keepSteppedValuesOnGrid = true;
    // The run loop the host's frame offers (the host's own, which it may also offer outside the
    // editor and turn from other threads); not owned. Null: the session's own loop.
    RunLoop* runLoop = nullptr;
    // The screen scale factors the host tells the view, in order, at `contentScaleMoment`
    // (each through setContentScale); none: a host that never tells one.
    std::vector<float> contentScales{};
    ContentScaleMoment contentScaleMoment = ContentScaleMoment::beforeAttach;
    ContentScaleInterface contentScaleInterface = ContentScaleInterface::steinberg;
    // true: asks canResize before attached and at the start of every resizeView (Ardour 7).
    bool asksCanResize = false;
    // true: asks getSize again once attached and, when the answer differs from its window,
    // resizes the window and calls onSize (Ardour 7). Hosts that size their window only after
    // attached (sizeWindowBeforeAttach false) always do this.
    bool asksSizeAgainAfterAttach = false;
};

class EditorSession
{
public:
    // Null with `error` filled when there is no display, no view, the view refuses X11, the
    // view has no size before attached (when sized first) or its window does not speak
    // XEmbed (when required). The instance must outlive the session.
    static std::unique_ptr<EditorSession> open(PluginInstance& instance, std::string& error,
                                               const EditorOptions& options = {});
    // Closes what is still open.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // removed() and the last release of the view; the window stays for inspection.
    void close();
    // The last release of the view while it is still attached, without removed() (a host that
    // drops an editor in one step): the view closes what it opened itself.
    void releaseAttachedView();
    bool isOpen() const { return plugView != nullptr; }

    Steinberg::IPlugView* view() const { return plugView; }
    RunLoop& runLoop() { return *offeredLoop; }
    HostWindow& window() { return *hostWindow; }
    // The window the view put into the host's window (0 when there is none).
    unsigned long embeddedWindow() const { return embedded; }
    // What the view's getSize answered before attached (when asked then).
    const Steinberg::ViewRect& sizeBeforeAttach() const { return sizeBeforeAttached; }
    // Every size the view asked for, in order.
    std::vector<Steinberg::ViewRect> resizeRequests() const;
    // Every size the host passed to onSize, in order.
    std::vector<Steinberg::ViewRect> onSizeCalls() const;
    // Every value the host sent back onto a stepped parameter's grid: (id, normalized).
    const std::vector<std::pair<Steinberg::Vst::ParamID, double>>& gridEchoes() const { return echoed; }
    // What a host that scales does: tells the view the screen's scale through its
    // IPlugViewContentScaleSupport (or PreSonus's IPlugInViewScaling, as the options say), then
    // sizes its window from getSize (when attached) as JUCE-based hosts do. kNoInterface when
    // the view has no such interface.
    Steinberg::tresult setContentScale(float factor);
    // Lets the plug-in's timers and events run for `duration`, with the host's idle work
    // between them.
    void runFor(std::chrono::milliseconds duration);
    // Lets the plug-in run for `pumpFirst` (it draws from its refresh timer), then writes the
    // window as PNG. With no time, the window as the plug-in has drawn it so far.
    static constexpr std::chrono::milliseconds kDrawingTime{200};
    bool writePNG(const std::string& path, std::string& error, std::chrono::milliseconds pumpFirst = kDrawingTime);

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

        std::vector<Steinberg::ViewRect> requests;  // under the session's hostSideLock

    private:
        EditorSession& session;
        HostOwnedCount refs;
    };

    explicit EditorSession(PluginInstance& owner, const EditorOptions& options);
    bool attach(std::string& error);
    // Tells the view every factor of the options; false with `error` filled when one fails.
    bool tellContentScales(const std::vector<float>& factors, std::string& error);
    // The host's getSize once attached: the window follows the answer, and onSize tells the
    // view when `onlyWhenChanged` is false or the size changed.
    void followSizeAfterAttach(bool onlyWhenChanged);
    bool takeEmbeddedWindow(std::string& error);
    void giveSize(const Steinberg::ViewRect& size);
    void followEdits();
    void stopFollowingEdits();
    void sendEditsBackOnGrid();

    PluginInstance& instance;
    EditorOptions options;
    RunLoop loop;
    RunLoop* offeredLoop = &loop;  // the loop the frame offers
    Frame frame{*this};
    // Guards the host window and the recorded sizes; never held while the plug-in is called.
    mutable std::mutex hostSideLock;
    std::unique_ptr<HostWindow> hostWindow;
    Steinberg::IPlugView* plugView = nullptr;
    bool isAttached = false;
    unsigned long embedded = 0;
    Steinberg::ViewRect sizeBeforeAttached;
    std::vector<Steinberg::ViewRect> sizesGiven;
    std::map<Steinberg::Vst::ParamID, Steinberg::int32> stepCounts;  // stepped parameters only
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> pendingEdits;
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> echoed;
};

} // namespace vst3host

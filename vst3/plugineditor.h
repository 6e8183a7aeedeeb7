#pragma once
// PluginEditor: the view the host asks for ("editor") and embeds in its own window. It joins
// the SDK's plug-in view (the host's IPlugView, reference count and view rectangle), the
// editor PluginGUI that builds and runs the user interface, and the kernel's IGUIWindowFrame
// through which the editor asks for a new window size. While attached it keeps the editor's
// controls in step with host-side changes through one VST3UpdateHandler per bound
// parameter.
//
// On Linux the host's parent is an X11 window id (platform type "X11EmbedWindowID"), and
// timers and the X connection run on the host's run loop, which the view finds on the
// host's IPlugFrame.
//
// The view's size follows the editor, never the host: the editor announces its size after
// every build and scale change and the view asks the host to resize (resizeView, while
// getSize still answers the old size); the host resizes its window and calls onSize, which
// takes the new size. The host cannot resize the view otherwise. Before the editor opens,
// getSize answers the size it will open at (hosts size their window from it first).
//
// The editor's zoom is the "Scale GUI" step times the screen's content scale factor: the one
// the host gives through IPlugViewContentScaleSupport (kept by the plug-in for every later
// view of the instance), else the desktop's (desktopscale.h), read whenever the view is about
// to open. IPlugViewContentScaleSupport is also PreSonus's IPlugInViewScaling, through which
// Ardour tells its own scale (presonusviewscaling.h): the same identifier and method, so one
// answer serves both. A factor that says nothing about the screen (hostscalefactors.h) counts
// as none. Every size the view answers or asks for is the editor's size in whole device
// pixels, truncated (wholePixels).
//
// Threading: the host's calls pass the UI thread gate (UiThreadGate), so they never run while
// one of the editor's run-loop callbacks runs on another thread of the host's; the constructor
// runs inside the controller's createView, which passes it too.
#include "vst3/hostrunloop.h"

#include "PluginKernel/iguiwindowframe.h"
#include "PluginKernel/plugingui.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/common/pluginview.h"

#include <map>
#include <optional>

class PluginCore;

namespace Steinberg {
namespace Vst {
class Parameter;
namespace Trevok {

class GUIPluginConnector;
class PluginHostConnector;
class VST3Plugin;
class VST3UpdateHandler;

class PluginEditor : public CPluginView,
                     public VSTGUI::PluginGUI,
                     public IGUIWindowFrame,
                     public IPlugViewContentScaleSupport
{
public:
    // None of the pointers is owned; the view holds a reference on the edit controller for
    // its whole life.
    PluginEditor(const char* descriptionName, PluginCore* core, GUIPluginConnector* guiConnector,
                 PluginHostConnector* hostConnector, VST3Plugin* editController);

    //--- IPlugView -----------------------------------------------------------------------
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API attached(void* parent, FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API removed() SMTG_OVERRIDE;
    tresult PLUGIN_API onWheel(float distance) SMTG_OVERRIDE;
    tresult PLUGIN_API getSize(ViewRect* size) SMTG_OVERRIDE;
    tresult PLUGIN_API onSize(ViewRect* newSize) SMTG_OVERRIDE;
    tresult PLUGIN_API onFocus(TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API setFrame(IPlugFrame* frame) SMTG_OVERRIDE;
    tresult PLUGIN_API canResize() SMTG_OVERRIDE;
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) SMTG_OVERRIDE;

    //--- IPlugViewContentScaleSupport (and Presonus::IPlugInViewScaling) ------------------
    // The screen's scale, before or while attached, as often as the host likes. A factor that
    // is not finite or lies outside 0.5 to 4 is refused (kInvalidArgument) and changes
    // nothing; the factor in use again changes nothing. While attached the editor takes the
    // new zoom at once and asks the host once for its new size (resizeView).
    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) SMTG_OVERRIDE;

    //--- CPluginView's own hooks: nothing to do ---------------------------------------
    void attachedToParent() SMTG_OVERRIDE {}
    void removedFromParent() SMTG_OVERRIDE {}

    //--- IGUIWindowFrame -----------------------------------------------------------------
    bool setWindowFrameSize(double left, double top, double right, double bottom) override;
    bool getWindowFrameSize(double* left, double* top, double* width, double* height) override;

    // Called by the plug-in's terminate, which then deletes the core and the connectors this
    // view was made with: an open editor closes now (the core hears guiClosing while it
    // still exists), and the view keeps no pointer to them. The view stays usable: attached
    // again, it opens an editor that reaches no plug-in.
    void pluginTerminating();

    // Tags of the controller parameters the open editor follows (for tests and tools).
    std::size_t updateHandlerCount() const { return updateHandlers.size(); }

    OBJ_METHODS(PluginEditor, CPluginView)
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return CPluginView::addRef(); }
    // The host's last release deletes the view, the editor part with it, inside the gate.
    uint32 PLUGIN_API release() SMTG_OVERRIDE;

    // Detaches what is still attached; the host's last release deletes the view.
    ~PluginEditor() override;

private:
    void attachUpdateHandlers();
    void detachUpdateHandlers();
    void startHostRunLoop();
    void stopHostRunLoop();
    // Asks the host for `requested` and makes sure the view ends at a size its frame has.
    void requestSize(const ViewRect& requested);
    // The view rectangle and the frame take `newSize`.
    void takeSize(const ViewRect& newSize);
    // The size the editor opens at: the description's editor size at the plug-in's current
    // "Scale GUI" step and the content scale factor in use.
    ViewRect openingRect() const;
    // The editor takes the content scale factor to use now: the host's, else the desktop's.
    void takeContentScaleFactor();
    int32 scaleIndexToOpenAt() const;

    std::map<int32, VST3UpdateHandler*> updateHandlers;  // one reference each
    IPlugFrame* plugFrame = nullptr;                      // the host's frame; not owned
    PluginCore* core = nullptr;
    GUIPluginConnector* guiConnector = nullptr;
    PluginHostConnector* hostConnector = nullptr;  // kept for the core's side; the view does not call it
    VST3Plugin* editController = nullptr;
    // The parameter object each handler is a dependent of, with the reference taken on it,
    // so that detaching never depends on the controller still listing it.
    std::map<int32, Parameter*> followedParameters;
    HostRunLoop* hostRunLoop = nullptr;  // one reference while attached
    int hostSizeCount = 0;               // onSize calls so far: tells whether a resizeView got its answer
    // The host's factor, given to this view or an earlier one of the instance; none while the
    // host has told none that says something.
    std::optional<double> hostContentScale;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg

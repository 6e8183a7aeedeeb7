#pragma once
// Lv2Editor: the plug-in's editor (PluginGUI) as an LV2 UI of the X11 kind. It opens in the
// host's parent window (ui:parent) at the size of its "Scale GUI" step times the screen's
// scale, and asks the host for that size through ui:resize whenever it changes (on opening and
// on every scale change); the user cannot resize it otherwise. Its edits reach the plug-in's
// ports through PortConnector, and what the host tells of the ports (port_event) reaches its
// controls.
//
// LV2 gives a UI no run loop: the editor's timers and its X connection run on a run loop of its
// own (PollRunLoop), turned without waiting at every idle call of the host (ui:idleInterface:
// jalv and Ardour idle 30 times a second, Carla at each idle call its frontend makes). The editor
// follows its page and "Scale GUI" in the plug-in (EditorSettingsAccess), so that a state or a
// preset the host loads while the editor is open turns it, as in VST3: at each idle where it
// reaches the plug-in's extension, at each report of the plug-in's where they travel by messages.
// There it opens on the first page at "Normal" and asks the plug-in; the answer turns it to the
// state's page and sizes it to the state's "Scale GUI", as an opening at that scale would. Each
// idle ends with everything that changed drawn and sent to the X server.
//
// A "Scale GUI" chosen while open resizes the editor where the host offers ui:resize; elsewhere
// the editor keeps the size it opened at, which the host's window has, and opens at the new
// scale the next time.
//
// The screen's scale: the host's ui:scaleFactor where it gives one that says something (a
// factor of 1 from Carla says nothing, editorhost/screenscale.h), else the desktop's (the X
// server's Xft.dpi over 96, read as the editor opens); lv2ui/screenscale.h.
//
// Threading: everything runs on the host's UI thread, inside the module's UI thread gate
// (editorhost/uithreadgate.h), which lv2uientry.cpp passes for every call of the host.
#include "lv2ui/editorsettingsaccess.h"
#include "lv2ui/hostfeatures.h"
#include "lv2ui/portconnector.h"

#include "lv2/portmap.h"

#include "PluginKernel/iguiwindowframe.h"
#include "PluginKernel/plugingui.h"
#include "gui/platform/x11/pollrunloop.h"

#include <lv2/ui/ui.h>

#include <memory>
#include <vector>

namespace lv2ui {

class Lv2Editor : public VSTGUI::PluginGUI, public IGUIWindowFrame {
public:
    // The editor open in the host's parent window; null when the host offers no parent or the
    // editor cannot open there (no X display, a window that is gone).
    static std::unique_ptr<Lv2Editor> open(const HostFeatures& host, PortConnector::HostSide hostSide);
    // Closes the editor: a gesture the user still holds ends (the host hears the touch end).
    ~Lv2Editor() override;
    Lv2Editor(const Lv2Editor&) = delete;
    Lv2Editor& operator=(const Lv2Editor&) = delete;

    // The editor's X11 window, which LV2 calls the UI's widget.
    LV2UI_Widget widget() const;
    // One turn of the editor's run loop (its X events, its timers), then the editor settings.
    void idle();
    // What the host tells of a port (port_event): a control input's value in the float protocol
    // (format 0, four bytes), or a report of the plug-in's on its atom output (atom:eventTransfer);
    // anything else is passed over.
    void portEvent(uint32_t portIndex, uint32_t bufferSize, uint32_t format, const void* buffer);

    // The frame's size may change while the editor opens, and afterwards only where the host
    // offers ui:resize.
    bool beforeSizeChange(const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize) override;

    //--- IGUIWindowFrame: the editor announces its size; the host hears it through ui:resize.
    bool setWindowFrameSize(double left, double top, double right, double bottom) override;
    bool getWindowFrameSize(double* left, double* top, double* width, double* height) override;

private:
    Lv2Editor(const HostFeatures& host, PortConnector::HostSide hostSide);
    bool openIn(void* parentWindow);
    void showPortValues();
    void followEditorSettings();
    void takeReport(uint32_t controlID);

    std::vector<PluginParameter*> parameters;  // owned copies of the amplifier's parameters
    lv2shell::PortMap ports;
    EditorSettingsAccess settings;
    PortConnector connector;
    const LV2UI_Resize* resize;
    VSTGUI::SharedPointer<VSTGUI::X11::PollRunLoop> runLoop;
    bool runLoopAdded = false;
    bool opened = false;  // open has announced the editor's size
    int32_t width = 0;   // the size last announced, in whole pixels
    int32_t height = 0;
    bool awaitsOpeningScale = false;  // asked the plug-in as it opened; no "Scale GUI" reported yet
};

} // namespace lv2ui

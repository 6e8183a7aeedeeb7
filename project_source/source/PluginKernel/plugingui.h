#pragma once
// PluginGUI: the editor's controller. It loads the user-interface description from the
// module's resources, keeps its own copies of the plug-in's parameters, opens a frame in the
// host's parent window, builds the template "Editor" into it, binds every control with a tag
// to its parameter (ControlBinding), refreshes meters and ticks the plug-in from a 50 ms
// timer, and scales the whole editor in six steps.
//
// The operations are spread over files by concern:
//   plugingui.cpp               construction, open, close, building the view tree, refresh timer
//   pluginguiscale.cpp          GUI scale
//   pluginguibinding.cpp        binding and unbinding controls, initial values, meters
//   pluginguivalueflow.cpp      a control's change becomes a parameter value
//   pluginguigestures.cpp       a control's edit becomes a gesture on its parameters
//   presetsourcewriter.cpp      the "Write Preset" source-text file
//   descriptionsave.cpp         writing the description back (design mode)
//   customviewfactory.cpp       custom views and extended controls by custom-view name
//
// Threading: everything runs on the host's UI thread, the refresh timer included.
// `instanceCount` is a plain counter for the same reason. No locks.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PluginKernel/controlbinding.h"
#include "PluginKernel/editorfunctionids.h"
#include "PluginKernel/iguipluginconnector.h"
#include "PluginKernel/iguiview.h"
#include "PluginKernel/parametergestures.h"
#include "PluginKernel/pluginparameter.h"
#include "gui/lib/controls/cmenuitem.h"
#include "gui/lib/cpoint.h"
#include "gui/lib/crect.h"
#include "gui/lib/cvstguitimer.h"
#include "gui/lib/iframeobservers.h"
#include "gui/lib/vstguibase.h"
#include "gui/lib/vstguieditorinterface.h"
#include "gui/platform/iplatformframe.h"
#include "gui/uidescription/icontroller.h"
#include "gui/uidescription/uidescription.h"

namespace VSTGUI {

class CControl;
class CFrame;
class CView;

class PluginGUI : public IController,
                  public IViewAddedRemovedObserver,
                  public IMouseObserver,
                  public IKeyboardHook,
                  public VSTGUIEditorInterface,
                  public CBaseObject,
                  public ICommandMenuItemTarget,
                  public IGUIView {
 public:
  // Parses the description found under `descriptionName`: the module resource of that name
  // or, when the module has none, the file at that path. The first editor of the process
  // starts the GUI layer's platform services.
  explicit PluginGUI(const char* descriptionName);
  // Releases the description and the timer; the last editor ends the platform services.
  // An editor that is still open is torn down without telling the connector, which may
  // already be gone when the host drops the view late.
  ~PluginGUI() override;
  PluginGUI(const PluginGUI&) = delete;
  PluginGUI& operator=(const PluginGUI&) = delete;

  // Copies the parameters (the caller keeps its list), opens a frame in `parentWindow` and
  // builds `templateName`. False without a parameter list, without a parsed description or
  // when the template yields no view. `data` is not used.
  bool open(const char* templateName, void* parentWindow,
            const std::vector<PluginParameter*>* parameters, const PlatformType& platformType,
            IGUIPluginConnector* connector, void* data = nullptr);
  // Ends what open started; on a closed editor only the connector hears of it.
  void close();
  // (Re)creates the view tree of `templateName` in the open frame.
  bool buildView();
  // Sets the GUI scale: index 0..5 gives 65, 75, 85, 100, 125 and 150 %, anything else 100 %.
  // The editor's zoom is that step times the content scale factor.
  void applyGuiScale(int32_t index);
  // The zoom factor of GUI scale `index` (percent × 0.01 in single precision, widened).
  static double zoomFactorOfScale(int32_t index);
  // The screen's scale (contentscale.h), 1 until set: device pixels per pixel of the
  // design at the "Normal" step. While open the editor takes the new zoom at once, as a
  // change of the GUI scale does (frame size, transform, redraw, the window frame's new size).
  void applyContentScaleFactor(double factor);
  double getContentScaleFactor() const { return contentScaleFactor; }
  // The frame size the editor takes at GUI scale `index` and the current content scale
  // factor: the template "Editor"'s size from the description times the zoom. Answers before
  // open too, so that a host can size its window before it attaches the view.
  CPoint sizeAtScale(int32_t index) const;
  // One tick of the refresh timer's work.
  virtual void onRefreshTimer();
  void deleteParameterCopies();

  // ---- Binding (pluginguibinding.cpp) ----
  ControlBinding* getControlBinding(int32_t tag) const;
  PluginParameter* findParameterCopy(int32_t tag) const;
  void initControlFromParameter(int32_t tag);
  void addMeterControl(PluginParameter* copy, CControl* control);
  void removeMeterControl(CControl* control);
  void updateControlsForTag(int32_t tag, float normalized);
  void forwardParameterChange(int32_t tag, float actual, float normalized);

  // ---- Writers ----
  void writePresetSourceFile();
  void saveDescription(bool saveAs);
  std::string editorSizeText() const;

  // ---- Custom-view factory (customviewfactory.cpp) ----
  CView* createCustomView(std::string name, CRect rect, IControlListener* listener, int32_t tag);
  // Reads "x, y" as two whole numbers (fractions are cut); false for text without a comma.
  static bool parsePoint(const std::string& text, CPoint& point);

  // ---- IController ----
  void valueChanged(CControl* control) override;
  int32_t controlModifierClicked(CControl* control, CButtonState button) override;
  // A control's edit begins or ends: the plug-in hears a gesture begin or end on every
  // parameter the control edits (pluginguigestures.cpp).
  void controlBeginEdit(CControl* control) override;
  void controlEndEdit(CControl* control) override;
  void controlTagWillChange(CControl* control) override;
  void controlTagDidChange(CControl* control) override;
  CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
  IController* createSubController(UTF8StringPtr name, const IUIDescription* description) override;

  // ---- IViewAddedRemovedObserver ----
  void onViewAdded(CFrame* frame, CView* view) override;
  void onViewRemoved(CFrame* frame, CView* view) override;

  // ---- IMouseObserver ----
  void onMouseEntered(CView* view, CFrame* frame) override;
  void onMouseExited(CView* view, CFrame* frame) override;
  CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where,
                                 const CButtonState& buttons) override;
  CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where,
                                const CButtonState& buttons) override;

  // ---- IKeyboardHook (never registered; both answer "not handled") ----
  int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;
  int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

  // ---- VSTGUIEditorInterface ----
  int32_t getKnobMode() const override;

  // ---- CBaseObject: the refresh timer's callback ----
  CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

  // ---- ICommandMenuItemTarget ----
  bool validateCommandMenuItem(CCommandMenuItem* item) override;
  bool onCommandMenuItemSelected(CCommandMenuItem* item) override;

  // ---- IGUIView ----
  void setWindowFrame(IGUIWindowFrame* windowFrame) override;

  // Number of live editors in the process.
  static int32_t liveInstanceCount() { return instanceCount; }

 protected:
  void readDescriptionSettings();
  void releaseBindings();
  void bindTag(int32_t tag, CControl* control);
  void unbindTag(int32_t tag, CControl* control);
  void report(int32_t tag, float actual, float normalized);
  void applyTextEntry(CControl* control, ControlBinding& binding);
  void applyXYPadChange(CControl* control);
  void closeFrame();
  // The parameters an edit of `control` changes: an XY pad's x and y tags, any other
  // control's own tag; each only while bound.
  std::vector<int32_t> parameterTagsOf(CControl* control) const;
  // Ends every gesture still open (the editor closes while the user holds a control).
  void endOpenGestures();
  // A list index from a value, truncated toward zero; a value no int32 holds (NaN, the
  // infinities) gives -1, which every index lookup treats as out of range.
  static int32_t indexFromValue(float value);

  // `frame` (the open editor's CFrame, null while closed) is VSTGUIEditorInterface's.
  IGUIPluginConnector* guiPluginConnector = nullptr;  // not owned; null until open
  SharedPointer<UIDescription> uiDescription;         // null when the description did not parse
  std::string templateName;
  std::string descriptionName;
  double zoomFactor = 1.0;          // the GUI scale's step times contentScaleFactor
  double contentScaleFactor = 1.0;  // the screen's scale, from the view's host or desktop
  int32_t guiScaleIndex = -1;       // the step last applied; -1 (100 %) until then
  SharedPointer<CVSTGUITimer> refreshTimer;
  bool designMode = false;  // nothing in the product sets it
  bool rebuildPending = true;
  double editorWidth = 1024.0;  // from "EditorSize"; only the description save reads them
  double editorHeight = 768.0;
  float templateWidth = 400.f;  // the template "Editor"'s size: the base of the GUI scale
  float templateHeight = 200.f;
  IGUIWindowFrame* windowFrame = nullptr;  // not owned
  int32_t knobMode = 2;
  std::map<int32_t, ControlBinding*> controlBindings;  // owned
  std::vector<CControl*> meterControls;                // one reference held on each
  std::vector<PluginParameter*> parameterCopies;       // owned; the editor's "Preset" last
  ParameterGestures gestures;                          // the users' gestures still open

  static int32_t instanceCount;
};

}  // namespace VSTGUI

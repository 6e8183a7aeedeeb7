// PluginGUI: construction, open, close and building the view tree.
#include "PluginKernel/plugingui.h"

#include <dlfcn.h>

#include <cstdlib>

#include "gui/lib/cframe.h"
#include "gui/lib/cgraphicstransform.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/vstguiinit.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

int32_t PluginGUI::instanceCount = 0;

namespace {
// The base address of the module this code is linked into: the Linux stand-in for the
// module handle the GUI layer's platform services are started with.
PlatformInstanceHandle thisModuleHandle() {
  static const char anchor = 0;
  Dl_info info{};
  return dladdr(&anchor, &info) ? info.dli_fbase : nullptr;
}

// The refresh timer first runs at 100 ms, not started; open switches it to 50 ms (20 ticks
// a second, the rate the meters' ballistics are set up for).
constexpr uint32_t kIdleTimerMilliseconds = 100;
constexpr uint32_t kRefreshTimerMilliseconds = 50;
constexpr uint32_t kTooltipDelayMilliseconds = 1000;
}  // namespace

PluginGUI::PluginGUI(const char* name) {
  if (instanceCount == 0) VSTGUI::init(thisModuleHandle());
  ++instanceCount;

  descriptionName = name ? name : "";
  uiDescription = owned(new UIDescription(CResourceDescription(descriptionName)));
  if (!uiDescription->parse()) uiDescription = nullptr;

  refreshTimer = owned(new CVSTGUITimer(this, kIdleTimerMilliseconds, false));
}

PluginGUI::~PluginGUI() {
  // The host may drop the view without removing it first, and the connector may be gone
  // by then: tear the frame down without telling anybody.
  guiPluginConnector = nullptr;
  if (frame) closeFrame();
  releaseBindings();
  deleteParameterCopies();  // what a failed open left behind
  if (refreshTimer) refreshTimer->stop();
  refreshTimer = nullptr;
  uiDescription = nullptr;
  if (--instanceCount == 0) VSTGUI::exit();
}

bool PluginGUI::open(const char* templateNameToBuild, void* parentWindow,
                     const std::vector<PluginParameter*>* parameters,
                     const PlatformType& platformType, IGUIPluginConnector* connector,
                     void* /*data*/) {
  guiPluginConnector = connector;
  templateName = templateNameToBuild ? templateNameToBuild : "";
  if (!parameters) return false;

  deleteParameterCopies();
  for (const PluginParameter* parameter : *parameters)
    parameterCopies.push_back(parameter ? new PluginParameter(*parameter) : nullptr);
  // The "Write Preset" button's parameter exists only in the editor; the host never sees it.
  parameterCopies.push_back(
      new PluginParameter(WRITE_PRESET_FILE, "Preset", "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF"));

  if (!uiDescription) return false;
  readDescriptionSettings();

  frame = new CFrame(CRect(0, 0, 0, 0), this);
  frame->open(parentWindow, platformType);
  frame->setTransparency(true);
  frame->registerMouseObserver(this);
  frame->registerViewAddedRemovedObserver(this);
  frame->enableTooltips(true, kTooltipDelayMilliseconds);

  if (!buildView()) {
    CFrame* failed = frame;
    frame = nullptr;
    failed->close();
    return false;
  }
  refreshTimer->setFireTime(kRefreshTimerMilliseconds);
  refreshTimer->start();
  if (guiPluginConnector) guiPluginConnector->guiOpened();
  return true;
}

void PluginGUI::readDescriptionSettings() {
  // A description without "KnobAction" gives knob mode 0 (circular).
  int32_t knobAction = 0;
  uiDescription->getCustomAttributes("Settings", true)->getIntegerAttribute("KnobAction", knobAction);
  knobMode = knobAction;

  CRect editorSize;
  if (uiDescription->getCustomAttributes("UIEditController", true)
          ->getRectAttribute("EditorSize", editorSize)) {
    editorWidth = editorSize.right - editorSize.left;
    editorHeight = editorSize.bottom - editorSize.top;
  }

  // The base of the GUI scale is always the template "Editor", whatever open builds.
  CPoint size;
  if (const UIAttributes* editor = uiDescription->getViewAttributes("Editor");
      editor && editor->getPointAttribute("size", size)) {
    templateWidth = static_cast<float>(size.x);
    templateHeight = static_cast<float>(size.y);
  }
}

bool PluginGUI::buildView() {
  rebuildPending = false;
  if (!frame) return false;
  frame->removeAll();
  designMode = false;

  CView* view = uiDescription ? uiDescription->createView(templateName.c_str(), this) : nullptr;
  if (!view) return false;

  const CRect& viewSize = view->getViewSize();
  const double width = viewSize.getWidth() * zoomFactor;
  const double height = viewSize.getHeight() * zoomFactor;
  frame->setSize(width, height);
  frame->addView(view);
  frame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
  frame->invalid();
  if (windowFrame) {
    windowFrame->setWindowFrameSize(0, 0, width, height);
    windowFrame->setDesignMode(false);
  }
  frame->setFocusDrawingEnabled(false);
  return true;
}

void PluginGUI::close() {
  if (guiPluginConnector) guiPluginConnector->guiClosing();
  // A control the user still holds hears no release any more.
  endOpenGestures();
  if (!frame) return;
  closeFrame();
}

void PluginGUI::closeFrame() {
  // Without a connector to tell (the destructor's path), the gestures are only forgotten.
  endOpenGestures();
  frame->unregisterMouseObserver(this);
  releaseBindings();
  deleteParameterCopies();
  refreshTimer->stop();
  CFrame* closing = frame;
  frame = nullptr;
  closing->close();
}

void PluginGUI::releaseBindings() {
  for (auto& [tag, binding] : controlBindings) delete binding;
  controlBindings.clear();
  for (CControl* meter : meterControls) meter->forget();
  meterControls.clear();
}

void PluginGUI::deleteParameterCopies() {
  for (PluginParameter* copy : parameterCopies) delete copy;
  parameterCopies.clear();
}

void PluginGUI::setWindowFrame(IGUIWindowFrame* newWindowFrame) { windowFrame = newWindowFrame; }

int32_t PluginGUI::getKnobMode() const {
  switch (knobMode) {
    case 0: return kCircularMode;
    case 1: return kRelativCircularMode;
    default: return kLinearMode;
  }
}

bool PluginGUI::parsePoint(const std::string& text, CPoint& point) {
  if (text.empty()) return false;
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  point.x = static_cast<double>(std::strtol(text.c_str(), nullptr, 10));
  point.y = static_cast<double>(std::strtol(text.c_str() + comma + 1, nullptr, 10));
  return true;
}

// ---- Interface operations the editor leaves at "not handled" ----

int32_t PluginGUI::controlModifierClicked(CControl*, CButtonState) { return 0; }
void PluginGUI::onViewAdded(CFrame*, CView*) {}
void PluginGUI::onMouseEntered(CView*, CFrame*) {}
void PluginGUI::onMouseExited(CView*, CFrame*) {}
CMouseEventResult PluginGUI::onMouseMoved(CFrame*, const CPoint&, const CButtonState&) {
  return kMouseEventNotHandled;
}
CMouseEventResult PluginGUI::onMouseDown(CFrame*, const CPoint&, const CButtonState&) {
  return kMouseEventNotHandled;
}
int32_t PluginGUI::onKeyDown(const VstKeyCode&, CFrame*) { return -1; }
int32_t PluginGUI::onKeyUp(const VstKeyCode&, CFrame*) { return -1; }
bool PluginGUI::validateCommandMenuItem(CCommandMenuItem*) { return false; }
bool PluginGUI::onCommandMenuItemSelected(CCommandMenuItem*) { return false; }

}  // namespace VSTGUI

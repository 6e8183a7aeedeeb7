// PluginGUI: the GUI scale and the refresh timer.
#include "PluginKernel/plugingui.h"

#include <vector>

#include "gui/lib/cframe.h"
#include "gui/lib/cgraphicstransform.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

namespace {
// The six steps of the "Scale GUI" list ("Tiny" .. "Giant"), in percent.
constexpr float kScalePercent[] = {65.f, 75.f, 85.f, 100.f, 125.f, 150.f};
constexpr int32_t kScaleStepCount = static_cast<int32_t>(std::size(kScalePercent));
}  // namespace

double PluginGUI::zoomFactorOfScale(int32_t index) {
  const float percent = index >= 0 && index < kScaleStepCount ? kScalePercent[index] : 100.f;
  // Multiplied in single precision, then widened: 65 % gives 0.6499999761581421.
  return static_cast<double>(percent * 0.01f);
}

CPoint PluginGUI::sizeAtScale(int32_t index) const {
  // What open reads into templateWidth/templateHeight, read here without opening.
  float width = templateWidth;
  float height = templateHeight;
  CPoint size;
  if (const UIAttributes* editor = uiDescription ? uiDescription->getViewAttributes("Editor") : nullptr;
      editor && editor->getPointAttribute("size", size)) {
    width = static_cast<float>(size.x);
    height = static_cast<float>(size.y);
  }
  const double zoom = zoomFactorOfScale(index) * contentScaleFactor;
  return CPoint(width * zoom, height * zoom);
}

void PluginGUI::applyContentScaleFactor(double factor) {
  if (factor == contentScaleFactor) return;
  contentScaleFactor = factor;
  if (frame)
    applyGuiScale(guiScaleIndex);
  else
    zoomFactor = zoomFactorOfScale(guiScaleIndex) * contentScaleFactor;  // the next open builds at it
}

void PluginGUI::applyGuiScale(int32_t index) {
  guiScaleIndex = index;
  const double zoom = zoomFactorOfScale(index) * contentScaleFactor;
  const double width = templateWidth * zoom;
  const double height = templateHeight * zoom;
  if (frame) {
    // A frame whose host cannot follow a new size refuses it (CFrame asks the editor before
    // every size change): the open editor keeps its scale and size, and the next open builds
    // at the new step.
    if (!frame->setSize(width, height)) return;
    zoomFactor = zoom;
    frame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    frame->invalid();
  } else {
    zoomFactor = zoom;
  }
  if (windowFrame) windowFrame->setWindowFrameSize(0, 0, width, height);
}

CMessageResult PluginGUI::notify(CBaseObject* /*sender*/, IdStringPtr message) {
  // The timer's message is recognised by its pointer, not its text.
  if (message == CVSTGUITimer::kMsgTimer) {
    if (rebuildPending) buildView();
    if (frame) onRefreshTimer();
  }
  return kMessageNotified;
}

void PluginGUI::onRefreshTimer() {
  if (!designMode) {
    if (guiPluginConnector) guiPluginConnector->guiTimerTick();
    // Meters show the plug-in's values; the tick above may change the list, so walk a copy.
    const std::vector<CControl*> meters(meterControls);
    for (CControl* meter : meters) {
      if (!meter || !guiPluginConnector) continue;
      meter->setValue(static_cast<float>(guiPluginConnector->getNormalizedParameterValue(meter->getTag())));
      meter->invalid();
    }
  }
  if (frame) frame->idle();
}

}  // namespace VSTGUI

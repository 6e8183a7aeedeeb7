// PluginGUI: the custom-view factory. While the description loader builds the view tree it
// asks the editor for every element's view; an element whose "custom-view-name" the factory
// knows becomes one of the plug-in-fed views, an extended control or an extended meter, and
// every other element is left to the library (null). Views that the plug-in side may feed
// are announced to it through the connector under their custom-view name.
//
// Threading: UI thread only.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "PluginKernel/canimknobex.h"
#include "PluginKernel/ckickbuttonex.h"
#include "PluginKernel/csliderex.h"
#include "PluginKernel/customknobview.h"
#include "PluginKernel/customoptionmenu.h"
#include "PluginKernel/customtextlabel.h"
#include "PluginKernel/customviewelement.h"
#include "PluginKernel/cvumeterex.h"
#include "PluginKernel/cxypadex.h"
#include "PluginKernel/plugingui.h"
#include "PluginKernel/textbuttonex.h"
#include "PluginKernel/waveview.h"

namespace VSTGUI {

namespace {

bool contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool endsWith(const std::string& name, const char* ending) {
  const std::string tail(ending);
  return name.size() >= tail.size() &&
         name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// "DU": press and release; "D": press; "U" or no ending: release.
int32_t notifyModeFromName(const std::string& name) {
  if (endsWith(name, "DU")) return kNotifyOnPressAndRelease;
  if (endsWith(name, "D")) return kNotifyOnPress;
  return kNotifyOnRelease;
}

// The text from `from` up to `to` (or to the end), read as a whole number.
int32_t wholeNumberBetween(const std::string& name, std::size_t from,
                           std::size_t to = std::string::npos) {
  const std::string part =
      name.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return static_cast<int32_t>(std::strtol(part.c_str(), nullptr, 10));
}

double numberBetween(const std::string& name, std::size_t from,
                     std::size_t to = std::string::npos) {
  const std::string part =
      name.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return std::strtod(part.c_str(), nullptr);
}

CView* makeKnobView(const CustomViewElement& e, const PluginGUI& editor) {
  if (!e.has({"size", "origin", "control-tag", "bitmap", "height-of-one-image", "sub-pixmaps"}))
    return nullptr;
  const int32_t tag = e.controlTag();
  auto bitmap = e.bitmap("bitmap");
  if (!editor.findParameterCopy(tag)) return nullptr;
  return new CustomKnobView(e.viewRect(), e.controlListener(), tag, e.integer("sub-pixmaps"),
                            e.number("height-of-one-image"), bitmap, e.point("background-offset"));
}

// "TrackPad_", "_X", x tag, "_Y", y tag. Null when the name lacks either marker; a name
// with "_Y" before "_X" goes on to the other names (empty answer, `tested` false).
CView* makeTrackPad(const CustomViewElement& e, const std::string& name, bool& tested) {
  tested = true;
  if (!e.has({"size", "origin"})) return nullptr;
  const std::size_t x = name.find("_X");
  const std::size_t y = name.find("_Y");
  if (x == std::string::npos || y == std::string::npos) return nullptr;
  if (x > y) {
    tested = false;
    return nullptr;
  }
  auto* pad = new CXYPadEx(e.viewRect());
  pad->xTag = wholeNumberBetween(name, x + 2, y);
  pad->yTag = wholeNumberBetween(name, y + 2);
  return pad;
}

CView* makeKickButton(const CustomViewElement& e, const std::string& name) {
  if (!e.has({"size", "origin", "bitmap", "control-tag"})) return nullptr;
  auto* button = new CKickButtonEx(e.viewRect(), e.controlListener(), e.controlTag(),
                                   e.bitmap("bitmap"), e.point("background-offset"));
  button->notifyMode = notifyModeFromName(name);
  return button;
}

CView* makeTextButton(const CustomViewElement& e, const std::string& name) {
  if (!e.has({"size", "origin", "control-tag", "title"})) return nullptr;
  auto* button = new TextButtonEx(e.viewRect(), e.controlListener(), e.controlTag(),
                                  *e.text("title"), CTextButton::kKickStyle);
  button->notifyMode = notifyModeFromName(name);
  return button;
}

CView* makeAnimKnob(const CustomViewElement& e, const std::string& name, const PluginGUI& editor) {
  if (!e.has({"size", "origin", "bitmap", "control-tag", "height-of-one-image", "sub-pixmaps"}))
    return nullptr;
  const bool switchMode = name == "KnobSwitchView";
  const int32_t tag = e.controlTag();
  auto bitmap = e.bitmap("bitmap");
  const PluginParameter* copy = editor.findParameterCopy(tag);
  if (!copy) return nullptr;
  auto* knob = new CAnimKnobEx(e.viewRect(), e.controlListener(), tag, e.integer("sub-pixmaps"),
                               e.number("height-of-one-image"), bitmap,
                               e.point("background-offset"), switchMode);
  // A list of entries 0 to n has n steps, so the knob shows n + 1 positions.
  if (switchMode) knob->switchSteps = static_cast<float>(copy->maxValue);
  return knob;
}

// The handle travels the track's length less its own: from 0 to that many pixels.
int32_t handleTravel(const CRect& track, const CBitmap& handle, bool vertical) {
  const double length =
      vertical ? track.getHeight() - handle.getHeight() : track.getWidth() - handle.getWidth();
  return static_cast<int32_t>(
      std::clamp(length, 0., static_cast<double>(std::numeric_limits<int32_t>::max())));
}

CView* makeSlider(const CustomViewElement& e, const PluginGUI& editor) {
  if (!e.has({"size", "origin", "bitmap", "handle-bitmap", "control-tag", "orientation"}))
    return nullptr;
  const int32_t tag = e.controlTag();
  auto background = e.bitmap("bitmap");
  auto handle = e.bitmap("handle-bitmap");
  if (!editor.findParameterCopy(tag)) return nullptr;
  const CRect rect = e.viewRect();
  const CPoint offset = e.point("handle-offset");
  if (*e.text("orientation") == "vertical")
    return new CVerticalSliderEx(rect, e.controlListener(), tag, 0,
                                 handleTravel(rect, *handle, true), handle, background, offset,
                                 CSlider::kBottom);
  return new CHorizontalSliderEx(rect, e.controlListener(), tag, 0,
                                 handleTravel(rect, *handle, false), handle, background, offset,
                                 CSlider::kLeft);
}

// An analog meter's name carries its film strip: "_H" frame height "_Z" zero frame. A name
// without both markers in that order keeps the meter's defaults.
void readFilmstripFromName(CVuMeterEx& meter, const std::string& name) {
  const std::size_t h = name.find("_H");
  const std::size_t z = name.find("_Z");
  if (h == std::string::npos || z == std::string::npos || z < h) return;
  meter.frameHeight = numberBetween(name, h + 2, z);
  meter.zeroFrame = numberBetween(name, z + 2);
}

CView* makeMeter(const CustomViewElement& e, const std::string& name, const PluginGUI& editor,
                 bool analog) {
  if (!e.has({"size", "origin", "bitmap", "off-bitmap", "num-led", "control-tag"})) return nullptr;
  const bool inverted = contains(name, analog ? "InvertedAnalogMeterView" : "InvertedMeterView");
  auto meter = owned(new CVuMeterEx(e.viewRect(), e.bitmap("bitmap"), e.bitmap("off-bitmap"),
                                    e.integer("num-led"), inverted, analog, CVuMeter::kVertical));
  if (analog) {
    readFilmstripFromName(*meter, name);
    meter->filmstripFrames = e.number("num-led");
  }
  // The meter's values come from the refresh timer (20 updates per second).
  const PluginParameter* copy = editor.findParameterCopy(e.controlTag());
  if (!copy) return nullptr;
  meter->detector.setup(20.f, static_cast<float>(copy->meterAttackMs),
                        static_cast<float>(copy->meterReleaseMs), true, copy->meterDetectMode,
                        copy->meterLogScale);
  meter->detector.reset();
  return meter.release();
}

}  // namespace

CView* PluginGUI::createView(const UIAttributes& attributes, const IUIDescription* description) {
  const std::string* nameAttribute = attributes.getAttributeValue("custom-view-name");
  if (!nameAttribute || nameAttribute->empty()) return nullptr;
  const std::string name = *nameAttribute;
  const CustomViewElement element(attributes, description, this);

  CView* view = nullptr;
  if (element.has({"size", "origin"}))
    view =
        createCustomView(name, element.viewRect(), element.controlListener(), element.controlTag());
  if (!view && name == "CustomKnobView") view = makeKnobView(element, *this);
  if (view) {
    if (auto* customView = dynamic_cast<ICustomView*>(view); customView && guiPluginConnector)
      guiPluginConnector->registerCustomView(name, customView);
    return view;
  }

  if (contains(name, "TrackPad_")) {
    bool tested = false;
    CView* pad = makeTrackPad(element, name, tested);
    if (tested) return pad;
  }
  if (isOneOf(name,
              {"CustomKickButton", "CustomKickButtonDU", "CustomKickButtonU", "CustomKickButtonD"}))
    return makeKickButton(element, name);
  if (isOneOf(name,
              {"CustomTextButton", "CustomTextButtonDU", "CustomTextButtonU", "CustomTextButtonD"}))
    return makeTextButton(element, name);
  if (isOneOf(name, {"KnobSwitchView", "UniversalAPIKnob"}))
    return makeAnimKnob(element, name, *this);
  if (name == "UniversalAPISlider") return makeSlider(element, *this);
  if (contains(name, "AnalogMeterView")) return makeMeter(element, name, *this, true);
  if (isOneOf(name, {"InvertedMeterView", "MeterView"}))
    return makeMeter(element, name, *this, false);
  return nullptr;
}

CView* PluginGUI::createCustomView(std::string name, CRect rect, IControlListener* listener,
                                   int32_t tag) {
  if (name == "CustomWaveView") return new WaveView(rect, listener, tag);
  if (contains(name, "Trevok_DynamicMenu")) return new CustomOptionMenu(rect, listener, tag);
  // A label is fed text only: it takes no listener and no tag.
  if (contains(name, "Trevok_DynamicLabel")) return new CustomTextLabel(rect);
  if (name == "CustomSpectrumView") return new WaveView(rect, listener, tag);
  return nullptr;
}

}  // namespace VSTGUI

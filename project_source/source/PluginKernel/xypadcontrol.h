#pragma once
// The editor's view of an XY pad that drives two parameters (CXYPadEx): whether a control
// is one, and its x and y tags.
#include "PluginKernel/cxypadex.h"

namespace VSTGUI {

struct XYPadTags {
  bool isPad = false;
  int32_t xTag = -1;
  int32_t yTag = -1;
};

inline XYPadTags xyPadTagsOf(CControl* control) {
  if (auto* pad = dynamic_cast<CXYPadEx*>(control)) return {true, pad->xTag, pad->yTag};
  return {};
}

}  // namespace VSTGUI

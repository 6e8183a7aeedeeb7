#include "PluginKernel/filmstripoffset.h"

#include <cmath>

namespace VSTGUI {

double snapToFrameTop(double row, double frameHeight) {
  if (!std::isfinite(row)) return 0.;
  const double wholeHeight = std::trunc(frameHeight);
  if (!(wholeHeight != 0.) || !std::isfinite(wholeHeight)) return row;
  // fmod keeps the sign of the row and truncates toward zero, like integer remainder.
  return row - std::fmod(std::trunc(row), wholeHeight);
}

}  // namespace VSTGUI

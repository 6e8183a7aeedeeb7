#pragma once
// A number as a default-configured output stream prints a double: at most 6 significant
// digits, fixed or exponent notation whichever is shorter, no trailing zeros, a point as
// decimal separator whatever the host's locale ("0.26", "44100", "1e-07", "-0").
#include <locale>
#include <sstream>
#include <string>

namespace VSTGUI {

inline std::string defaultStreamText(double value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

}  // namespace VSTGUI

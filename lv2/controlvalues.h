#pragma once
// What a control port's value puts into its parameter, by the kind of port. Hosts send any
// float: automation curves between steps, values beyond the declared range, NaN.
// - NaN says nothing: the parameter keeps its value.
// - A number is limited to its parameter's range (shell/valuerules.h, as every VST3 entry).
// - A toggle is on above 0 and off otherwise, as lv2:toggled defines it.
// - A choice takes the nearest entry index, limited to the entries, so that a host's value
//   between two steps selects one of them and the core never sees a fraction of an entry.
//
// Threading: a pure function; the audio thread calls it.
#include "lv2/portmap.h"

#include <optional>

namespace lv2shell {

std::optional<float> parameterValueFromPort(const ControlPort& port, float portValue);

} // namespace lv2shell

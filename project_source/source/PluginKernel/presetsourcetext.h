#pragma once
// The text of a preset source file: the statements that define one preset in the form the
// core's factory-preset routine uses, ready to be pasted there. Plain text with LF line ends.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PluginParameter;

namespace VSTGUI {

// The preset name a chosen file gives: its file name (after the last '/' or '\') without
// what follows its last '.'; "C:\Presets\Crunch.txt" gives "Crunch", "Big.Lead.txt"
// gives "Big.Lead".
std::string presetNameFromPath(std::string_view path);

// The whole file for `parameters` (null entries are skipped), each line carrying the value
// that `actualValueOf` gives for its control ID. The closing statement is written only when
// there is at least one parameter.
std::string presetSourceText(const std::string& presetName,
                             const std::vector<PluginParameter*>& parameters,
                             const std::function<double(int32_t)>& actualValueOf);

}  // namespace VSTGUI

/*
 * Counts, per tag, the controls holding it: begin answers a tag only when its count leaves 0, end
 * only when it returns to 0, and endAll clears both maps together so they stay in step.
 */
#include "PluginKernel/parametergestures.h"

#include <algorithm>

namespace VSTGUI {

std::vector<int32_t> ParameterGestures::begin(const CControl* control,
                                              const std::vector<int32_t>& tags) {
  std::vector<int32_t> begun;
  std::vector<int32_t>& held = tagsByControl[control];
  for (int32_t tag : tags) {
    if (std::find(held.begin(), held.end(), tag) != held.end()) continue;
    held.push_back(tag);
    if (holders[tag]++ == 0) begun.push_back(tag);
  }
  // The subscript above created the entry; a control that gained no tags leaves none behind.
  if (held.empty()) tagsByControl.erase(control);
  return begun;
}

std::vector<int32_t> ParameterGestures::end(const CControl* control) {
  std::vector<int32_t> ended;
  auto entry = tagsByControl.find(control);
  if (entry == tagsByControl.end()) return ended;
  for (int32_t tag : entry->second) {
    auto count = holders.find(tag);
    // Every tag in a control's list was counted by begin, so this find succeeds.
    if (--count->second > 0) continue;
    holders.erase(count);
    ended.push_back(tag);
  }
  tagsByControl.erase(entry);
  return ended;
}

std::vector<int32_t> ParameterGestures::endAll() {
  std::vector<int32_t> ended;
  for (const auto& [tag, count] : holders) ended.push_back(tag);
  holders.clear();
  tagsByControl.clear();
  return ended;
}

}  // namespace VSTGUI

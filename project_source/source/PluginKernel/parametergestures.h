#pragma once
// ParameterGestures: the parameters that users' gestures hold at this moment, and which
// control holds each. The editor consults it at the start and the end of every control's
// edit and tells the plug-in only what it answers, so that the host hears
// - one beginning and one end per parameter at a time, also when two controls of the same
//   tag are in edits at once (a value field committing a typed value while its knob's
//   wheel turn has not come to rest),
// - never an end without its beginning, and
// - at the editor's close, the end of every gesture still open.
//
// Controls are only compared, never used: an entry may outlive its control until its end
// or endAll.
//
// Threading: UI thread only.
#include <cstdint>
#include <map>
#include <vector>

namespace VSTGUI {

class CControl;

class ParameterGestures {
 public:
  // `control` begins to hold `tags`; answers those that nothing held before, in the order
  // given. Tags the control holds already are not counted twice.
  std::vector<int32_t> begin(const CControl* control, const std::vector<int32_t>& tags);
  // `control` lets go of every tag it holds; answers those that nothing holds any more.
  // Nothing for a control that holds none.
  std::vector<int32_t> end(const CControl* control);
  // Every tag still held, each once in ascending order; afterwards nothing is held.
  std::vector<int32_t> endAll();
  bool isHeld(int32_t tag) const { return holders.count(tag) != 0; }

 private:
  std::map<const CControl*, std::vector<int32_t>> tagsByControl;
  std::map<int32_t, int> holders;  // tag -> number of controls holding it (never 0)
};

}  // namespace VSTGUI

#pragma once
// When the extended kick and text buttons report to their listener.

#include <cstdint>

namespace VSTGUI {

enum ButtonNotifyMode : int32_t {
  kNotifyOnPressAndRelease = 0,
  kNotifyOnRelease = 1,
  kNotifyOnPress = 2,
};

inline bool notifiesOnPress(int32_t mode) {
  return mode == kNotifyOnPressAndRelease || mode == kNotifyOnPress;
}

inline bool notifiesOnRelease(int32_t mode) {
  return mode == kNotifyOnPressAndRelease || mode == kNotifyOnRelease;
}

}  // namespace VSTGUI

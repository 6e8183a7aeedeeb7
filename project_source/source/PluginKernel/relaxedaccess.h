#pragma once
// Single whole-value loads and stores of plain members that two threads touch: the editor path
// writes a bound control member on the UI thread while the audio thread reads it. Relaxed
// atomic access is enough (each member is an independent value that publishes no other data)
// and compiles to plain loads and stores on x86-64 and aarch64.
#include <atomic>

template <class T>
inline T loadRelaxed(const T& member) {
  static_assert(std::atomic_ref<T>::is_always_lock_free);
  return std::atomic_ref<T>(const_cast<T&>(member)).load(std::memory_order_relaxed);
}

template <class T>
inline void storeRelaxed(T& member, T value) {
  static_assert(std::atomic_ref<T>::is_always_lock_free);
  std::atomic_ref<T>(member).store(value, std::memory_order_relaxed);
}

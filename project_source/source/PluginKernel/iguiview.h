#pragma once
// The shell's way to hand the window frame to the editor; the editor implements it. UI thread.
#include "PluginKernel/iguiwindowframe.h"

class IGUIView {
 public:
  // The editor keeps the pointer and resizes through it; null means nothing to resize.
  virtual void setWindowFrame(IGUIWindowFrame* frame) = 0;

 protected:
  ~IGUIView() = default;
};

#pragma once
// The editor's way to resize the host's window; the shell's plug-in view implements it.
// UI thread.
class IGUIWindowFrame {
 public:
  // Sizes in pixels; the editor passes (0, 0, width, height).
  virtual bool setWindowFrameSize(double left, double top, double right, double bottom) = 0;
  virtual bool getWindowFrameSize(double* left, double* top, double* width, double* height) = 0;
  virtual void setDesignMode(bool /*designMode*/) {}

 protected:
  ~IGUIWindowFrame() = default;
};

#pragma once
// The editor's only way to the plug-in; the shell's GUI connector implements it. Every
// operation runs on the host's UI thread. Tags are control IDs; a normalized value lies in
// 0..1, an actual value is in the parameter's own unit.
//
// The table keeps a fixed order of 18 slots; slots 7, 8, 10, 13 and 17 carry no defined
// operation and keep their defaults.
#include <cstdint>
#include <string>

#include "PluginKernel/icustomview.h"

class IGUIPluginConnector {
 public:
  // Slots 0 to 6: notifications. Each answers what the core's onGuiMessage answered for the
  // GuiMessage it sent, false without a core. The editor ignores the answers.
  // The name is taken by value: the implementation owns and releases it.
  virtual bool registerCustomView(std::string customViewName, ICustomView* customView) = 0;
  virtual bool unregisterCustomView(ICustomView* customView) = 0;
  virtual bool guiOpened() = 0;    // once, at the end of a successful open
  virtual bool guiClosing() = 0;   // first of all when the editor closes
  virtual bool guiTimerTick() = 0; // every refresh tick (50 ms) outside design mode
  virtual bool registerSubController(std::string /*subControllerName*/,
                                     ICustomView* /*customView*/) {
    return false;
  }
  virtual bool unregisterSubController(ICustomView* /*customView*/) { return false; }

  virtual uint32_t reservedQuerySlot7() { return 0; }
  virtual uint32_t reservedQuerySlot8() { return 0xFFFFFFFFu; }

  // First for every control change; true ends the editor's own handling of that change.
  virtual bool interceptControlChange(int32_t /*tag*/, float /*normalizedValue*/) {
    return false;
  }

  virtual void reservedSlot10() {}

  // One finished edit by the user: the receiver applies it to the core and the host side.
  virtual void parameterChanged(int32_t /*tag*/, double /*actualValue*/,
                                double /*normalizedValue*/) {}
  // The host-side normalized value of the tag's parameter; 0.0 for a tag that is no host
  // parameter.
  virtual double getNormalizedParameterValue(int32_t /*tag*/) { return 0.0; }

  virtual void reservedSlot13() {}

  // The same value converted to the actual value by the parameter's own conversion.
  virtual double getActualParameterValue(int32_t /*tag*/) { return 0.0; }

  // Slots 15 and 16: a user's gesture on the tag's parameter begins and ends. The editor
  // calls them in pairs, one pair per tag at a time, and every parameterChanged that a
  // gesture causes comes between them; hosts record touch automation and undo steps from
  // them. Changes that no user made (host automation, program changes) come without.
  virtual void beginParameterEdit(int32_t /*tag*/) {}
  virtual void endParameterEdit(int32_t /*tag*/) {}
  virtual void reservedSlot17() {}

 protected:
  ~IGUIPluginConnector() = default;
};

#pragma once
// How the core sends messages to the host side. The shell implements it and sets
// PluginBase::hostConnector before any editor change can arrive. UI thread.
#include "PluginKernel/hostmessage.h"

class IPluginHostConnector {
 public:
  // Code 0: apply each GuiParameterUpdate in order; every other code is ignored.
  virtual void deliverHostMessage(HostMessage& message) = 0;

 protected:
  ~IPluginHostConnector() = default;
};

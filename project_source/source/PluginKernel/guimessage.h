#pragma once
// What the GUI connector hands to the core's onGuiMessage when the editor opens, closes, ticks,
// or registers or removes a custom view or sub-controller. Built on the sender's stack and
// valid for the duration of the call only (UI thread).
#include <cstdint>
#include <string>

enum GuiMessageCode : uint32_t {
  GUI_OPENED = 0,
  GUI_CLOSING = 1,
  GUI_TIMER_TICK = 2,
  REGISTER_CUSTOM_VIEW = 3,       // data: the view's forwarding handle; text: its name
  UNREGISTER_CUSTOM_VIEW = 4,     // data: the view's forwarding handle
  REGISTER_SUB_CONTROLLER = 5,    // data: the sub-controller's handle; text: its name
  UNREGISTER_SUB_CONTROLLER = 6,  // data: the sub-controller's handle
};

struct GuiMessage {
  uint32_t messageCode = GUI_OPENED;
  // For codes 3 to 6 the ICustomView* forwarding handle, owned by the connector and valid for
  // the lifetime of the plug-in instance; null for codes 0 to 2.
  void* data = nullptr;
  uint64_t reservedWord = 0;
  std::string text;  // codes 3 and 5: the registered name; empty otherwise
  std::string reservedText;
};

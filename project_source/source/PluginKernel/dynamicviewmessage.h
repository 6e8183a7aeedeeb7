#pragma once
// A message for the option menu and the label that the plug-in side fills at run time,
// passed by pointer through ICustomView::sendMessage. Both views apply it at once, so it
// must be sent on the UI thread.

#include <cstdint>
#include <string>
#include <vector>

struct DynamicViewMessage {
  enum Type : uint32_t {
    kSetMenuEntries = 0,  // entries and entryCount
    kSetLabelText = 1,    // text
  };

  uint32_t messageType = kSetMenuEntries;
  std::string text;                  // UTF-8 label text
  std::vector<std::string> entries;  // menu entry titles (UTF-8)
  // Menu rows to build; rows past the end of `entries` become separators.
  uint32_t entryCount = 0;
};

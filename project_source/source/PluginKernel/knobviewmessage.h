#pragma once
// A message for the knob view that the plug-in side feeds, passed by pointer through
// ICustomView::sendMessage from one producer thread. The view queues a copy; a query is
// answered at once, into the sender's own message, on the sender's thread.

#include <cstdint>
#include <string>

struct KnobViewMessage {
  enum Type : int32_t {
    kSetTransparency = 2,  // value: 0 transparent to 1 opaque
    kQuery = 3,            // query; the view writes reply and view
  };

  int32_t messageType = 1;  // every type but 2 and 3 has no effect
  bool firstFlag = true;    // carried along; the view does not act on it
  bool secondFlag = false;  // carried along; the view does not act on it
  double value = 1.0;
  std::string query;
  std::string reply;
  void* view = nullptr;  // the view that answered a query
};

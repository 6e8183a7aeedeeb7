#pragma once
// A film-strip knob that takes messages from the plug-in side (KnobViewMessage): a query
// "Hello There!" is answered at once, in the sender's message, and every message is queued
// for the UI thread, where a transparency message (type 2) sets the knob's alpha.
//
// Threading: sendMessage may run on one producer thread while updateView runs on the UI
// thread. Messages cross through a lock-free single-producer, single-consumer queue with
// room for 15; when it is full, sending allocates a further block (up to 32 messages)
// instead of refusing the message, and only a failed allocation drops it. Copying a message
// allocates only for strings longer than the library's short-string buffer.

#include <readerwriterqueue/readerwriterqueue.h>

#include "PluginKernel/icustomview.h"
#include "PluginKernel/knobviewmessage.h"
#include "gui/lib/controls/canimknob.h"

namespace VSTGUI {

class CustomKnobView : public CAnimKnob, public ICustomView {
 public:
  CustomKnobView(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
  ~CustomKnobView() override = default;

  void updateView() override;                // UI thread
  void sendMessage(void* message) override;  // producer thread

  static constexpr const char* kQuery = "Hello There!";
  static constexpr const char* kReply = "I'm Here!!";

  static constexpr std::size_t kInitialQueueSize = 15;
  static constexpr std::size_t kLargestBlock = 32;
  moodycamel::ReaderWriterQueue<KnobViewMessage, kLargestBlock> messageQueue{kInitialQueueSize};
};

}  // namespace VSTGUI

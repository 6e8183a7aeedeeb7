/*
 * Links a producer thread to the UI thread. sendMessage answers a matching query in place and
 * queues a copy of every message. updateView drains the queue on the UI thread and repaints.
 */
#include "PluginKernel/customknobview.h"

namespace VSTGUI {

CustomKnobView::CustomKnobView(const CRect& size, IControlListener* listener, int32_t tag,
                               int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                               const CPoint& offset)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset) {}

void CustomKnobView::sendMessage(void* message) {
  auto* knobMessage = static_cast<KnobViewMessage*>(message);
  // A null message is ignored.
  if (!knobMessage) return;
  if (knobMessage->messageType == KnobViewMessage::kQuery && knobMessage->query == kQuery) {
    // Answered before the call returns, into the sender's own message.
    knobMessage->reply = kReply;
    knobMessage->view = this;
  }
  // Queries are queued as well, and updateView pops them without acting on them.
  messageQueue.enqueue(*knobMessage);
}

void CustomKnobView::updateView() {
  KnobViewMessage message;
  // The whole backlog is drained on each update; only transparency messages change anything, and
  // the knob repaints even when the queue was empty.
  while (messageQueue.try_dequeue(message))
    if (message.messageType == KnobViewMessage::kSetTransparency)
      setAlphaValue(static_cast<float>(message.value));
  invalid();
}

}  // namespace VSTGUI

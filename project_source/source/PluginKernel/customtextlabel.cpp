/*
 * Applies text messages to the label at once and keeps the drawing centred whatever the
 * description set.
 */
#include "PluginKernel/customtextlabel.h"

#include "PluginKernel/dynamicviewmessage.h"

namespace VSTGUI {

CustomTextLabel::CustomTextLabel(const CRect& size) : CTextLabel(size, "", nullptr, 0) {}

void CustomTextLabel::draw(CDrawContext* context) {
  // The description's text-alignment may have said otherwise; the label stays centred.
  if (getHoriAlign() != horizontalAlignment) setHoriAlign(horizontalAlignment);
  CTextLabel::draw(context);
}

void CustomTextLabel::updateView() { invalid(); }

void CustomTextLabel::sendMessage(void* message) {
  const auto* dynamicMessage = static_cast<const DynamicViewMessage*>(message);
  if (!dynamicMessage || dynamicMessage->messageType != DynamicViewMessage::kSetLabelText) return;
  // Only label-text messages change the text; other message types and null are ignored.
  setText(dynamicMessage->text);
}

}  // namespace VSTGUI

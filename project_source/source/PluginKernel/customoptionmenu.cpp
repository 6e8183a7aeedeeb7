/*
 * Builds the menu's rows from a plug-in message and steers any choice of a separator row back to a
 * real entry before the listeners hear of it.
 */
#include "PluginKernel/customoptionmenu.h"

#include <cmath>

#include "PluginKernel/dynamicviewmessage.h"

namespace VSTGUI {

CustomOptionMenu::CustomOptionMenu(const CRect& size, IControlListener* listener, int32_t tag)
    : COptionMenu(size, listener, tag, nullptr, nullptr, 0) {
  // Eight rows go in each column.
  setNbItemsPerColumn(8);
}

void CustomOptionMenu::updateView() { invalid(); }

void CustomOptionMenu::sendMessage(void* message) {
  const auto* dynamicMessage = static_cast<const DynamicViewMessage*>(message);
  if (!dynamicMessage || dynamicMessage->messageType != DynamicViewMessage::kSetMenuEntries) return;
  removeAllEntry();
  const auto& entries = dynamicMessage->entries;
  // Example: entryCount 4 with two entries gives rows 0 and 1 from the entries and rows 2 and 3 as
  // separators.
  for (uint32_t row = 0; row < dynamicMessage->entryCount; ++row) {
    const auto index = static_cast<int32_t>(row);
    if (row < entries.size()) {
      addEntry(entries[row], index);
      if (entries[row] != kSeparatorTitle) lastSelectableIndex = index;
    } else {
      addEntry(kSeparatorTitle, index);
    }
  }
  // If no real entry has been seen, the fallback row is 0.
  if (lastSelectableIndex < 0) lastSelectableIndex = 0;
}

void CustomOptionMenu::valueChanged() {
  // The row index is the value truncated toward zero; a value beyond any row finds none.
  const float rowIndex = std::trunc(value);
  // Example: value 2.7 selects row 2. A value at or past the row count finds no row and the method
  // returns without notifying.
  CMenuItem* row = rowIndex >= 0.f && rowIndex < static_cast<float>(getNbEntries())
                       ? getEntry(static_cast<int32_t>(rowIndex))
                       : nullptr;
  if (!row) return;
  if (row->getTitle() == kSeparatorTitle) {
    // Choosing a separator sets the value back to the last real row before the listeners are told.
    setValue(static_cast<float>(lastSelectableIndex));
    setDirty();
  }
  COptionMenu::valueChanged();
}

}  // namespace VSTGUI

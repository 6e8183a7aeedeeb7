#pragma once
// An option menu whose entries the plug-in side sets at run time (DynamicViewMessage of
// type 0). Rows titled "-----" are separators: choosing one sets the menu back to the last
// row built from a real entry before the listeners hear of it.
//
// Threading: UI thread only; messages are applied at once.

#include "PluginKernel/icustomview.h"
#include "gui/lib/controls/coptionmenu.h"

namespace VSTGUI {

class CustomOptionMenu : public COptionMenu, public ICustomView {
 public:
  CustomOptionMenu(const CRect& size, IControlListener* listener, int32_t tag);
  ~CustomOptionMenu() override = default;

  void valueChanged() override;

  void updateView() override;
  void sendMessage(void* message) override;

  static constexpr const char* kSeparatorTitle = "-----";

  // The index of the last row built from a real entry.
  int32_t lastSelectableIndex = 0;
};

}  // namespace VSTGUI

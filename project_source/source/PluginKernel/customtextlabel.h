#pragma once
// A text label whose text the plug-in side sets (DynamicViewMessage of type 1), always
// drawn centred.
//
// Threading: UI thread only; messages are applied at once.

#include "PluginKernel/icustomview.h"
#include "gui/lib/cdrawcontext.h"
#include "gui/lib/controls/ctextlabel.h"

namespace VSTGUI {

class CustomTextLabel : public CTextLabel, public ICustomView {
 public:
  explicit CustomTextLabel(const CRect& size);
  ~CustomTextLabel() override = default;

  void draw(CDrawContext* context) override;

  void updateView() override;
  void sendMessage(void* message) override;

  CHoriTxtAlign horizontalAlignment = kCenterText;
};

}  // namespace VSTGUI

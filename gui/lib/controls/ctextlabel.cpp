/*
 * Keeps the label's text and draws it over the background unless kNoDrawStyle is set; setText
 * marks the view dirty only when the text really changes.
 */
#include "gui/lib/controls/ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, const UTF8String& initialText, CBitmap* background, int32_t s)
    : CParamDisplay(size, background, s), text(initialText)
{
}

void CTextLabel::setText(const UTF8String& newText)
{
    if (text == newText)
        return;
    text = newText;
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle)) {
        drawBack(context);
        drawText(context, text);
    }
    setDirty(false);
}

} // namespace VSTGUI

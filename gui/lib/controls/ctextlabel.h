#pragma once
// A parameter display that shows a text instead of its value.

#include "gui/lib/controls/cparamdisplay.h"

namespace VSTGUI {

class CTextLabel : public CParamDisplay
{
public:
    explicit CTextLabel(const CRect& size, const UTF8String& text = "", CBitmap* background = nullptr,
                        int32_t style = 0);

    // Marks the label for redrawing when the text differs.
    virtual void setText(const UTF8String& newText);
    const UTF8String& getText() const { return text; }

    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CTextLabel(*this); }

protected:
    UTF8String text;
};

} // namespace VSTGUI

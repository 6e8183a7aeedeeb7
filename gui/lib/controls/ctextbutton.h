#pragma once
// A button drawn as a rounded rectangle with a gradient, a frame, an optional icon and a
// title; highlighted (second gradient, colours and icon) while its value equals its
// maximum.
//   kick style: shows the maximum while pressed; a release over it reports the maximum,
//               then the minimum;
//   on/off style: a release over it toggles the value and reports it once, before the
//                 edit bracket closes; a release elsewhere changes nothing.

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CTextButton : public CControl
{
public:
    enum Style : int32_t
    {
        kKickStyle = 0,
        kOnOffStyle
    };
    enum IconPosition : int32_t
    {
        kLeft,
        kRight,
        kCenterAbove,
        kCenterBelow,
        kOnlyIcon
    };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                const UTF8String& title = "", Style style = kKickStyle);

    void setTitle(const UTF8String& newTitle);
    const UTF8String& getTitle() const { return title; }
    void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }
    void setTextColor(const CColor& colour);
    const CColor& getTextColor() const { return textColor; }
    void setTextColorHighlighted(const CColor& colour);
    const CColor& getTextColorHighlighted() const { return textColorHighlighted; }
    void setGradient(CGradient* gradient);
    CGradient* getGradient() const { return gradient; }
    void setGradientHighlighted(CGradient* gradient);
    CGradient* getGradientHighlighted() const { return gradientHighlighted; }
    void setFrameColor(const CColor& colour);
    const CColor& getFrameColor() const { return frameColor; }
    void setFrameColorHighlighted(const CColor& colour);
    const CColor& getFrameColorHighlighted() const { return frameColorHighlighted; }
    void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRadius(CCoord radius);
    CCoord getRoundRadius() const { return roundRadius; }
    void setStyle(Style newStyle);
    Style getStyle() const { return style; }
    void setIcon(CBitmap* bitmap);
    CBitmap* getIcon() const { return icon; }
    void setIconHighlighted(CBitmap* bitmap);
    CBitmap* getIconHighlighted() const { return iconHighlighted; }
    void setIconPosition(IconPosition position);
    IconPosition getIconPosition() const { return iconPosition; }
    void setTextMargin(CCoord margin);
    void setTextAlignment(CHoriTxtAlign align);
    CHoriTxtAlign getTextAlignment() const { return textAlignment; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new CTextButton(*this); }

protected:
    // Draws the button with the highlighted look or not.
    void drawButton(CDrawContext* context, bool highlighted, CBitmap* iconToDraw);

    UTF8String title;
    SharedPointer<CFontDesc> font;
    CColor textColor = kBlackCColor;
    CColor textColorHighlighted = kWhiteCColor;
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    CColor frameColor = kBlackCColor;
    CColor frameColorHighlighted = kBlackCColor;
    CCoord frameWidth = 1;
    CCoord roundRadius = 6;
    CCoord textMargin = 0;
    Style style;
    SharedPointer<CBitmap> icon;
    SharedPointer<CBitmap> iconHighlighted;
    IconPosition iconPosition = kLeft;
    CHoriTxtAlign textAlignment = kCenterText;
    float entryValue = 0.f;
};

} // namespace VSTGUI

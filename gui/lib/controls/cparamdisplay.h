/*
 * Declares CParamDisplay, a CControl whose whole look lives in protected fields: font, four
 * colours, horizontal alignment, text inset, style flags, corner radius, frame width, decimal
 * precision and antialiasing. The virtual setters change these fields, and the getters return
 * them. The protected drawBack, drawText and textRect helpers are there for draw and for
 * subclasses to build on. newCopy goes through the copy constructor, so a copy carries every one
 * of these fields. By default the text is white on black, centred, with a black frame one unit
 * wide, a corner radius of 6 and two decimals.
 */
#pragma once
// A control that shows text: its value with a number of decimals, in a font and colour, on
// an optional background with an optional (rounded) frame.

#include "gui/lib/ccolor.h"
#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cfontdesc.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CParamDisplay : public CControl
{
public:
    // Each flag is its own bit, so styles combine with |; for example k3DIn | kRoundRectStyle
    // gives the value 65, which is stored in style.
    enum Style : int32_t
    {
        k3DIn = 1 << 0,
        k3DOut = 1 << 1,
        kShadowText = 1 << 2,
        kNoTextStyle = 1 << 3,
        kNoDrawStyle = 1 << 4,
        kNoFrame = 1 << 5,
        kRoundRectStyle = 1 << 6,
    };

    // A style of 0 sets none of the Style bits.
    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);

    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(const CColor& colour);
    const CColor& getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& colour);
    const CColor& getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& colour);
    const CColor& getFrameColor() const { return frameColor; }
    virtual void setShadowColor(const CColor& colour);
    const CColor& getShadowColor() const { return shadowColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    virtual void setTextInset(const CPoint& inset);
    const CPoint& getTextInset() const { return textInset; }
    virtual void setStyle(int32_t newStyle);
    int32_t getStyle() const { return style; }
    virtual void setRoundRectRadius(CCoord radius);
    CCoord getRoundRectRadius() const { return roundRectRadius; }
    virtual void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth; }
    virtual void setPrecision(uint8_t digits);
    uint8_t getPrecision() const { return precision; }
    // Unlike the other setters, this one is not virtual and only stores the flag.
    void setAntialias(bool state) { antialias = state; }

    // The value as text with the set number of decimals.
    virtual std::string valueToString() const;

    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CParamDisplay(*this); }

protected:
    void drawBack(CDrawContext* context, CBitmap* bitmap = nullptr);
    void drawText(CDrawContext* context, const UTF8String& text);
    CRect textRect() const;

    SharedPointer<CFontDesc> font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kRedCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    CPoint textInset;
    // The only look field without an in-class default, so every constructor must set it.
    int32_t style;
    CCoord roundRectRadius = 6;
    CCoord frameWidth = 1;
    // The number of decimals valueToString uses; as a uint8_t it ranges from 0 to 255.
    uint8_t precision = 2;
    bool antialias = true;
};

} // namespace VSTGUI

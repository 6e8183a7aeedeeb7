/*
 * Implements the parameter display's settings and drawing. Each appearance setter stores its value
 * and marks the view dirty so it is drawn again. draw builds the picture in two steps: drawBack
 * fills and frames the background, then drawText writes valueToString's text inside the inset text
 * rectangle. Subclasses such as the option menu reuse both steps with their own text.
 */
#include "gui/lib/controls/cparamdisplay.h"

#include <cstdio>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cgraphicspath.h"

namespace VSTGUI {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t s)
    : CControl(size, nullptr, -1, background), font(kNormalFont), style(s)
{
}

CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other),
      font(other.font),
      fontColor(other.fontColor),
      backColor(other.backColor),
      frameColor(other.frameColor),
      shadowColor(other.shadowColor),
      horiAlign(other.horiAlign),
      textInset(other.textInset),
      style(other.style),
      roundRectRadius(other.roundRectRadius),
      frameWidth(other.frameWidth),
      precision(other.precision),
      antialias(other.antialias)
{
}

void CParamDisplay::setFont(CFontRef newFont)
{
    // A null font is ignored, but the view is still marked dirty.
    if (newFont)
        font = newFont;
    setDirty(true);
}

void CParamDisplay::setFontColor(const CColor& colour)
{
    fontColor = colour;
    setDirty(true);
}

void CParamDisplay::setBackColor(const CColor& colour)
{
    backColor = colour;
    setDirty(true);
}

void CParamDisplay::setFrameColor(const CColor& colour)
{
    frameColor = colour;
    setDirty(true);
}

void CParamDisplay::setShadowColor(const CColor& colour)
{
    shadowColor = colour;
    setDirty(true);
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    // An unchanged alignment causes no redraw.
    if (horiAlign == align)
        return;
    horiAlign = align;
    setDirty(true);
}

void CParamDisplay::setTextInset(const CPoint& inset)
{
    textInset = inset;
    setDirty(true);
}

void CParamDisplay::setStyle(int32_t newStyle)
{
    style = newStyle;
    setDirty(true);
}

void CParamDisplay::setRoundRectRadius(CCoord radius)
{
    roundRectRadius = radius;
    setDirty(true);
}

void CParamDisplay::setFrameWidth(CCoord width)
{
    frameWidth = width;
    setDirty(true);
}

void CParamDisplay::setPrecision(uint8_t digits)
{
    precision = digits;
    setDirty(true);
}

std::string CParamDisplay::valueToString() const
{
    char text[64];
    // The value is shown with `precision` decimals: precision 2 shows 0.5 as "0.50". snprintf cuts
    // off anything beyond the 64-byte buffer.
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(precision), static_cast<double>(value));
    return text;
}

CRect CParamDisplay::textRect() const
{
    CRect r(getViewSize());
    // The inset applies on both sides: an inset of (2, 1) turns a 100×20 view into a 96×18 text
    // area.
    r.inset(textInset.x, textInset.y);
    return r;
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* bitmap)
{
    // A bitmap passed in takes precedence over the view's background.
    if (!bitmap)
        bitmap = getDrawBackground();
    const bool rounded = (style & kRoundRectStyle) != 0;
    const bool framed = !(style & kNoFrame) && frameWidth > 0;
    context->saveGlobalState();
    // Anti-aliasing is used only for rounded corners, so straight edges stay sharp.
    context->setDrawMode(rounded ? kAntiAliasing : kAliasing);
    if (bitmap) {
        bitmap->draw(context, getViewSize(), getBackOffset());
    } else if (!getTransparency()) {
        context->setFillColor(backColor);
        if (rounded) {
            auto path = owned(context->createRoundRectGraphicsPath(getViewSize(), roundRectRadius));
            context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        } else {
            context->drawRect(getViewSize(), kDrawFilled);
        }
    }
    if (framed) {
        context->setFrameColor(frameColor);
        context->setLineWidth(frameWidth);
        if (rounded) {
            CRect outline(getViewSize());
            // The stroke is centred on the outline, so insetting by half its width keeps it inside
            // the view: width 2 insets by 1.
            outline.inset(frameWidth / 2., frameWidth / 2.);
            auto path = owned(context->createRoundRectGraphicsPath(outline, roundRectRadius));
            context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        } else {
            context->drawRect(getViewSize(), kDrawStroked);
        }
    }
    // The state saved above is restored, so no colour, width or mode leaks into later drawing.
    context->restoreGlobalState();
}

void CParamDisplay::drawText(CDrawContext* context, const UTF8String& text)
{
    if ((style & kNoTextStyle) || text.empty())
        return;
    const CRect r = textRect();
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // The clip is narrowed to the view, so long text cannot spill onto neighbouring views.
    clip.bound(getViewSize());
    context->setClipRect(clip);
    context->setFont(font);
    if (style & kShadowText) {
        context->setFontColor(shadowColor);
        // The shadow is drawn first, one pixel right and down, so the main text lands on top of
        // it.
        context->drawString(text, CRect(r).offset(1, 1), horiAlign, antialias);
    }
    context->setFontColor(fontColor);
    context->drawString(text, r, horiAlign, antialias);
    context->restoreGlobalState();
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle)) {
        drawBack(context);
        drawText(context, valueToString());
    }
    // Marking the view clean ties its dirty state to the value just drawn.
    setDirty(false);
}

} // namespace VSTGUI

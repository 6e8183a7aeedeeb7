/*
 * Implements CTextButton, a two-state control whose highlighted look is shown whenever the value
 * equals the maximum. drawButton paints the fill, the frame, the icon and the title, and draw
 * chooses the state. The mouse handlers share entryValue, the value at press time: onMouseDown
 * opens the edit and runs onMouseMoved at once, onMouseMoved previews the value for the pointer
 * position, and onMouseUp reports the result and closes the edit.
 */
#include "gui/lib/controls/ctextbutton.h"

#include "gui/lib/cbitmap.h"
#include "gui/lib/cgraphicspath.h"

namespace VSTGUI {

CTextButton::CTextButton(const CRect& size, IControlListener* l, int32_t t, const UTF8String& text, Style s)
    : CControl(size, l, t), title(text), font(kSystemFont), style(s)
{
    // The highlighted fill is darker than the normal one, which marks the pressed or on state.
    gradient = owned(CGradient::create(0, 1, CColor(220, 220, 220), CColor(180, 180, 180)));
    gradientHighlighted = owned(CGradient::create(0, 1, CColor(180, 180, 180), CColor(100, 100, 100)));
}

void CTextButton::setTitle(const UTF8String& newTitle)
{
    title = newTitle;
    setDirty(true);
}

void CTextButton::setFont(CFontRef newFont)
{
    // A null font is ignored.
    if (newFont)
        font = newFont;
    setDirty(true);
}

void CTextButton::setTextColor(const CColor& colour)
{
    textColor = colour;
    setDirty(true);
}

void CTextButton::setTextColorHighlighted(const CColor& colour)
{
    textColorHighlighted = colour;
    setDirty(true);
}

void CTextButton::setGradient(CGradient* g)
{
    gradient = g;
    setDirty(true);
}

void CTextButton::setGradientHighlighted(CGradient* g)
{
    gradientHighlighted = g;
    setDirty(true);
}

void CTextButton::setFrameColor(const CColor& colour)
{
    frameColor = colour;
    setDirty(true);
}

void CTextButton::setFrameColorHighlighted(const CColor& colour)
{
    frameColorHighlighted = colour;
    setDirty(true);
}

void CTextButton::setFrameWidth(CCoord width)
{
    frameWidth = width;
    setDirty(true);
}

void CTextButton::setRoundRadius(CCoord radius)
{
    roundRadius = radius;
    setDirty(true);
}

void CTextButton::setStyle(Style newStyle)
{
    style = newStyle;
    setDirty(true);
}

void CTextButton::setIcon(CBitmap* bitmap)
{
    icon = bitmap;
    setDirty(true);
}

void CTextButton::setIconHighlighted(CBitmap* bitmap)
{
    iconHighlighted = bitmap;
    setDirty(true);
}

void CTextButton::setIconPosition(IconPosition position)
{
    iconPosition = position;
    setDirty(true);
}

void CTextButton::setTextMargin(CCoord margin)
{
    textMargin = margin;
    setDirty(true);
}

void CTextButton::setTextAlignment(CHoriTxtAlign align)
{
    textAlignment = align;
    setDirty(true);
}

void CTextButton::drawButton(CDrawContext* context, bool highlighted, CBitmap* iconToDraw)
{
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    CRect r(getViewSize());
    // Insetting by half the frame width keeps the stroke inside the view.
    r.inset(frameWidth / 2., frameWidth / 2.);
    auto path = owned(context->createRoundRectGraphicsPath(r, roundRadius));
    // A null gradient leaves the button unfilled.
    if (CGradient* fill = highlighted ? gradientHighlighted.get() : gradient.get())
        context->fillLinearGradient(path, *fill, r.getTopLeft(), r.getBottomLeft());
    if (frameWidth > 0) {
        context->setLineWidth(frameWidth);
        context->setFrameColor(highlighted ? frameColorHighlighted : frameColor);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    }

    // The text area starts from the full view and is narrowed only horizontally by textMargin; the
    // icon may narrow it further.
    CRect textArea(getViewSize());
    textArea.inset(textMargin, 0);
    // An icon that is not loaded is skipped, and the text area stays as it is.
    if (iconToDraw && iconToDraw->isLoaded()) {
        const CPoint iconSize = iconToDraw->getSize();
        CRect iconRect(CPoint(), iconSize);
        const CPoint centre = getViewSize().getCenter();
        // Left and right icons leave a 2-unit gap on both sides. Icons above or below shrink the
        // text area right up to the icon's edge. kOnlyIcon centres the icon and leaves the text
        // area unchanged.
        switch (iconPosition) {
        case kLeft:
            iconRect.moveTo(textArea.left + 2, centre.y - iconSize.y / 2.);
            textArea.left = iconRect.right + 2;
            break;
        case kRight:
            iconRect.moveTo(textArea.right - 2 - iconSize.x, centre.y - iconSize.y / 2.);
            textArea.right = iconRect.left - 2;
            break;
        case kCenterAbove:
            iconRect.moveTo(centre.x - iconSize.x / 2., textArea.top + 2);
            textArea.top = iconRect.bottom;
            break;
        case kCenterBelow:
            iconRect.moveTo(centre.x - iconSize.x / 2., textArea.bottom - 2 - iconSize.y);
            textArea.bottom = iconRect.top;
            break;
        case kOnlyIcon:
            iconRect.moveTo(centre.x - iconSize.x / 2., centre.y - iconSize.y / 2.);
            break;
        }
        iconToDraw->draw(context, iconRect);
    }
    // The title is hidden only in kOnlyIcon mode when an icon is present.
    if (iconPosition != kOnlyIcon || !iconToDraw) {
        context->setFont(font);
        context->setFontColor(highlighted ? textColorHighlighted : textColor);
        context->drawString(title, textArea, textAlignment);
    }
    context->restoreGlobalState();
}

void CTextButton::draw(CDrawContext* context)
{
    // Highlighting requires an exact match with the maximum; a value in between draws as normal.
    const bool highlighted = value == getMax();
    CBitmap* iconToDraw = highlighted && iconHighlighted ? iconHighlighted.get() : icon.get();
    drawButton(context, highlighted, iconToDraw);
    setDirty(false);
}

CMouseEventResult CTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // The value at press time lets an on/off button toggle relative to it, and lets a drag off the
    // button restore it.
    entryValue = value;
    beginEdit();
    // Running the move logic right away shows the pressed state on the press itself.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // Points on the edge count as inside. For an on/off button with an entryValue equal to the
    // minimum, being inside previews the maximum, and moving outside previews entryValue again.
    if (getViewSize().pointInsideWithEdges(where)) {
        if (style == kKickStyle)
            value = getMax();
        else
            value = entryValue == getMax() ? getMin() : getMax();
    } else {
        value = style == kKickStyle ? getMin() : entryValue;
    }
    // A redraw is requested only when isDirty reports a change.
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // A kick button reports even when its value was already at the maximum before the press. An
    // on/off button released where it started reports nothing.
    if (value != entryValue || (style == kKickStyle && value == getMax())) {
        valueChanged();
        if (style == kKickStyle) {
            // A kick button reports the maximum, then returns to the minimum and reports that too.
            value = getMin();
            valueChanged();
        }
    }
    if (isDirty())
        invalid();
    // Closes the bracket opened in onMouseDown, after all reports.
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI

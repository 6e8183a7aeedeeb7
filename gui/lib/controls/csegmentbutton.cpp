/*
 * Implements CSegmentButton, a control that splits its view into equal segments and maps the
 * selected segment index onto the normalized value. setSelectedSegment turns an index into a
 * value, getSelectedSegment rounds the value back to an index, and segmentRect and segmentAt
 * convert between indices and view areas. draw, onMouseDown and the hit test all rely on that
 * geometry. Every mutator marks the view dirty so the next draw shows the change.
 */
#include "gui/lib/controls/csegmentbutton.h"

#include <cmath>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cgraphicspath.h"

namespace VSTGUI {

CSegmentButton::CSegmentButton(const CRect& size, IControlListener* l, int32_t t) : CControl(size, l, t), font(kSystemFont)
{
    // Both default fills run from 0 to 1, lighter to darker. The highlighted one is darker overall
    // so the selected segment stands out.
    gradient = owned(CGradient::create(0, 1, CColor(220, 220, 220), CColor(180, 180, 180)));
    gradientHighlighted = owned(CGradient::create(0, 1, CColor(180, 180, 180), CColor(100, 100, 100)));
}

void CSegmentButton::addSegment(Segment segment, int32_t index)
{
    // A negative or past-the-end index appends; with 3 segments, an index of 5 places the new
    // segment at position 3.
    if (index < 0 || index >= static_cast<int32_t>(segments.size()))
        segments.push_back(std::move(segment));
    else
        segments.insert(segments.begin() + index, std::move(segment));
    setDirty(true);
}

void CSegmentButton::removeSegment(uint32_t index)
{
    // An out-of-range index removes nothing but still marks the view dirty.
    if (index < segments.size())
        segments.erase(segments.begin() + index);
    setDirty(true);
}

void CSegmentButton::removeAllSegments()
{
    segments.clear();
    setDirty(true);
}

void CSegmentButton::setSelectedSegment(uint32_t index)
{
    const auto count = getSegmentCount();
    if (index >= count)
        return;
    // Spreads the indices evenly over 0 to 1; with 4 segments, index 2 gives 2/3 ≈ 0.667. A single
    // segment always maps to 0. No listener is notified here, so callers that need a report must
    // call valueChanged themselves.
    setValueNormalized(count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.f);
}

uint32_t CSegmentButton::getSelectedSegment() const
{
    const auto count = getSegmentCount();
    if (count < 2)
        return 0;
    // Inverts the mapping with rounding; a value of 0.4 with 4 segments gives 1.2, which rounds to
    // 1. The clamp keeps any value outside 0 to 1 on a valid index.
    const float position = getValueNormalized() * static_cast<float>(count - 1);
    return static_cast<uint32_t>(std::clamp(std::lround(position), 0L, static_cast<long>(count - 1)));
}

CRect CSegmentButton::segmentRect(uint32_t index) const
{
    // Taking the max with 1 avoids dividing by zero when there are no segments; the whole view
    // then acts as one slot.
    const auto count = std::max<uint32_t>(1, getSegmentCount());
    CRect r(getViewSize());
    if (style == Style::kHorizontal) {
        // With a 300-wide view and 3 segments, each slot is 100 wide and index 1 spans left+100 to
        // left+200.
        const CCoord width = r.getWidth() / count;
        r.left += width * index;
        r.right = r.left + width;
    } else {
        const CCoord height = r.getHeight() / count;
        r.top += height * index;
        r.bottom = r.top + height;
    }
    return r;
}

uint32_t CSegmentButton::segmentAt(const CPoint& where) const
{
    // A linear search over the equal slots; a miss returns the segment count, which callers treat
    // as "none".
    for (uint32_t i = 0; i < getSegmentCount(); ++i)
        if (segmentRect(i).pointInside(where))
            return i;
    return getSegmentCount();
}

void CSegmentButton::setStyle(Style newStyle)
{
    style = newStyle;
    setDirty(true);
}

void CSegmentButton::setFont(CFontRef newFont)
{
    // A null font is ignored, so font never becomes empty.
    if (newFont)
        font = newFont;
    setDirty(true);
}

void CSegmentButton::setTextColor(const CColor& colour)
{
    textColor = colour;
    setDirty(true);
}

void CSegmentButton::setTextColorHighlighted(const CColor& colour)
{
    textColorHighlighted = colour;
    setDirty(true);
}

void CSegmentButton::setGradient(CGradient* g)
{
    gradient = g;
    setDirty(true);
}

void CSegmentButton::setGradientHighlighted(CGradient* g)
{
    gradientHighlighted = g;
    setDirty(true);
}

void CSegmentButton::setFrameColor(const CColor& colour)
{
    frameColor = colour;
    setDirty(true);
}

void CSegmentButton::setFrameWidth(CCoord width)
{
    frameWidth = width;
    setDirty(true);
}

void CSegmentButton::setRoundRadius(CCoord radius)
{
    roundRadius = radius;
    setDirty(true);
}

void CSegmentButton::setTextAlignment(CHoriTxtAlign align)
{
    textAlignment = align;
    setDirty(true);
}

void CSegmentButton::setTextMargin(CCoord margin)
{
    textMargin = margin;
    setDirty(true);
}

void CSegmentButton::draw(CDrawContext* context)
{
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    CRect outline(getViewSize());
    // Insetting by half the frame width keeps the stroked outline inside the view.
    outline.inset(frameWidth / 2., frameWidth / 2.);
    auto shape = owned(context->createRoundRectGraphicsPath(outline, roundRadius));
    CRect clip;
    // The incoming clip is kept so it can be restored before the frame is drawn.
    context->getClipRect(clip);
    const uint32_t selected = getSelectedSegment();
    context->setFont(font);
    for (uint32_t i = 0; i < getSegmentCount(); ++i) {
        const Segment& segment = segments[i];
        const bool lit = i == selected;
        const CRect r = segmentRect(i);
        CRect segmentClip(r);
        segmentClip.bound(clip);
        // Each segment fills the shared rounded shape clipped to its own slot, so only the first
        // and last segments show rounded corners.
        context->setClipRect(segmentClip);
        // A segment's own gradient overrides the control-wide one; if both are null, the segment
        // is left unfilled.
        CGradient* fill = lit ? (segment.backgroundHighlighted ? segment.backgroundHighlighted : gradientHighlighted)
                              : (segment.background ? segment.background : gradient);
        if (fill)
            context->fillLinearGradient(shape, *fill, r.getTopLeft(), r.getBottomLeft());
        CRect textArea(r);
        textArea.inset(textMargin, 0);
        // The highlighted icon is used only when the segment is lit and has one; otherwise the
        // plain icon is used, which may be null. The icon sits 2 units inside the text area,
        // centred vertically, and the text starts 2 units after it.
        if (CBitmap* icon = lit && segment.iconHighlighted ? segment.iconHighlighted.get() : segment.icon.get()) {
            CRect iconRect(CPoint(), icon->getSize());
            iconRect.moveTo(textArea.left + 2, r.getCenter().y - icon->getHeight() / 2.);
            icon->draw(context, iconRect);
            textArea.left = iconRect.right + 2;
        }
        context->setFontColor(lit ? textColorHighlighted : textColor);
        context->drawString(segment.name, textArea, textAlignment);
    }
    // The full clip is restored so the outline and dividers can cross every slot.
    context->setClipRect(clip);
    if (frameWidth > 0) {
        context->setLineWidth(frameWidth);
        context->setFrameColor(frameColor);
        context->drawGraphicsPath(shape, CDrawContext::kPathStroked);
        // Draws one divider on the leading edge of each segment after the first, so N segments get
        // N − 1 lines.
        for (uint32_t i = 1; i < getSegmentCount(); ++i) {
            const CRect r = segmentRect(i);
            if (style == Style::kHorizontal)
                context->drawLine(CPoint(r.left, r.top), CPoint(r.left, r.bottom));
            else
                context->drawLine(CPoint(r.left, r.top), CPoint(r.right, r.top));
        }
    }
    context->restoreGlobalState();
    setDirty(false);
}

CMouseEventResult CSegmentButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    const uint32_t index = segmentAt(where);
    // A click outside every segment, or on the segment already selected, changes nothing and sends
    // no report.
    if (index < getSegmentCount() && index != getSelectedSegment()) {
        // The change sits inside one beginEdit/endEdit bracket, so listeners see a single edit.
        beginEdit();
        setSelectedSegment(index);
        valueChanged();
        endEdit();
        invalid();
    }
    // The selection is complete on press, so no move or release events are needed.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI

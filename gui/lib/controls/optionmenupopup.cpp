/*
 * Lays out, draws and drives the drop-down list of an option menu. layout sizes rows from the menu
 * font and columns from the widest title, then places the list in frame coordinates. entryRect and
 * entryAt map between entry indices and those coordinates, column by column. Mouse and key
 * handlers move the highlight, and close hands the choice to the menu once the list stops being
 * modal.
 */
#include "gui/lib/controls/optionmenupopup.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/platform/textlayout.h"

namespace VSTGUI {

namespace {
constexpr CCoord kTextPadding = 6;
constexpr CCoord kCheckSpace = 14;
const CColor kListBack(240, 240, 240);
const CColor kListText(20, 20, 20);
const CColor kHighlightBack(60, 110, 200);
const CColor kDisabledText(150, 150, 150);
} // namespace

OptionMenuPopup::OptionMenuPopup(COptionMenu& owner) : CView(CRect()), menu(&owner)
{
    highlighted = menu->getCurrentIndex();
    layout();
}

OptionMenuPopup::~OptionMenuPopup()
{
    menu->popupClosed();
}

void OptionMenuPopup::layout()
{
    // At least one entry is counted, so an empty menu still gets one row and one column; 7 entries
    // at 3 per column give 3 columns, the last holding one entry.
    const int32_t count = std::max(1, menu->getNbEntries());
    rowsPerColumn = menu->getNbItemsPerColumn() > 0 ? std::min(menu->getNbItemsPerColumn(), count) : count;
    const int32_t columns = (count + rowsPerColumn - 1) / rowsPerColumn;
    const CFontDesc& font = *menu->getFont();
    rowHeight = std::ceil(font.getSize() + 6);
    CCoord widest = 0;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        widest = std::max(widest, TextLayout::measure(font, menu->getEntry(i)->getTitle().getString()).width);
    // Each column is as wide as the widest title plus padding and check space, but never narrower
    // than the menu itself.
    columnWidth = std::max(std::ceil(widest + 2 * kTextPadding + kCheckSpace), menu->getWidth());

    // Below the menu, in frame coordinates; above it or shifted when the frame is too small.
    CFrame* frame = menu->getFrame();
    const CRect& menuRect = menu->getViewSize();
    const CPoint topLeft = menu->localToFrame(menuRect.getTopLeft());
    const CPoint bottomLeft = menu->localToFrame(menuRect.getBottomLeft());
    CRect list(0, 0, columns * columnWidth, rowsPerColumn * rowHeight);
    list.offset(topLeft.x, bottomLeft.y);
    if (frame) {
        // The frame's own rectangle is mapped back through its transform so it compares with the
        // list in the same coordinates.
        const CRect bounds = frame->getTransform().inverse().transform(
            CRect(0, 0, frame->getWidth(), frame->getHeight()));
        // With no room below, the list moves so its bottom meets the menu's top. The left clamp
        // comes after the right one, so a list wider than the frame stays at the frame's left
        // edge.
        if (list.bottom > bounds.bottom)
            list.offset(0, topLeft.y - list.getHeight() - list.top);
        if (list.top < bounds.top)
            list.offset(0, bounds.top - list.top);
        if (list.right > bounds.right)
            list.offset(bounds.right - list.right, 0);
        if (list.left < bounds.left)
            list.offset(bounds.left - list.left, 0);
    }
    setViewSize(list, false);
}

CRect OptionMenuPopup::entryRect(int32_t index) const
{
    // Entries run down each column first: with 3 rows per column, index 4 is column 1, row 1.
    const int32_t column = index / rowsPerColumn;
    const int32_t row = index % rowsPerColumn;
    CRect r(0, 0, columnWidth, rowHeight);
    r.offset(size.left + column * columnWidth, size.top + row * rowHeight);
    return r;
}

int32_t OptionMenuPopup::entryAt(const CPoint& where) const
{
    if (!size.pointInside(where))
        return -1;
    const auto column = static_cast<int32_t>((where.x - size.left) / columnWidth);
    const auto row = static_cast<int32_t>((where.y - size.top) / rowHeight);
    const int32_t index = column * rowsPerColumn + row;
    // Points in the unused part of a partly filled last column give no entry.
    return index < menu->getNbEntries() ? index : -1;
}

void OptionMenuPopup::draw(CDrawContext* context)
{
    context->saveGlobalState();
    context->setFillColor(kListBack);
    context->drawRect(size, kDrawFilled);
    context->setFont(menu->getFont());
    const bool checks = (menu->getStyle() & (COptionMenu::kCheckStyle | COptionMenu::kMultipleCheckStyle)) != 0;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        const CRect r = entryRect(i);
        if (item->isSeparator()) {
            context->setFrameColor(kDisabledText);
            context->setLineWidth(1);
            context->drawLine(CPoint(r.left + 4, r.top + r.getHeight() / 2), CPoint(r.right - 4, r.top + r.getHeight() / 2));
            continue;
        }
        // Only selectable entries are highlighted; separators are drawn as a line and get no text
        // or marks.
        const bool lit = i == highlighted && item->isSelectable();
        if (lit) {
            context->setFillColor(kHighlightBack);
            context->drawRect(r, kDrawFilled);
        }
        context->setFontColor(lit ? kWhiteCColor : (item->isSelectable() ? kListText : kDisabledText));
        CRect textArea(r);
        textArea.left += kTextPadding + kCheckSpace;
        context->drawString(item->getTitle(), textArea, kLeftText);
        // With a check style the dot marks each checked item; otherwise it marks the menu's
        // current entry.
        if ((checks && item->isChecked()) || (!checks && i == menu->getCurrentIndex())) {
            context->setFillColor(lit ? kWhiteCColor : kListText);
            const CPoint c(r.left + kTextPadding + 4, r.top + r.getHeight() / 2);
            context->drawEllipse(CRect(c.x - 3, c.y - 3, c.x + 3, c.y + 3), kDrawFilled);
        }
    }
    context->setFrameColor(kDisabledText);
    context->setLineWidth(1);
    context->drawRect(size, kDrawStroked);
    context->restoreGlobalState();
    setDirty(false);
}

void OptionMenuPopup::close(int32_t chosen)
{
    // Both references keep the popup and its menu alive through the calls below, even if clearing
    // the modal view releases the popup. The list stops being modal before the choice is passed
    // on, and a negative choice selects nothing.
    SharedPointer<OptionMenuPopup> keepAlive(this);
    SharedPointer<COptionMenu> owner(menu);
    if (CFrame* frame = getFrame())
        frame->setModalView(nullptr);
    owner->popupClosed();
    if (chosen >= 0)
        owner->selectEntry(chosen);
}

CMouseEventResult OptionMenuPopup::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A click outside the list closes it without a choice; a click on a separator or unselectable
    // entry leaves it open.
    if (!size.pointInside(where)) {
        close(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (!buttons.isLeftButton())
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    const int32_t index = entryAt(where);
    CMenuItem* item = menu->getEntry(index);
    if (item && item->isSelectable())
        close(index);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&)
{
    const int32_t index = entryAt(where);
    if (index != highlighted) {
        highlighted = index;
        invalid();
    }
    return kMouseEventHandled;
}

void OptionMenuPopup::moveHighlight(int32_t step)
{
    const int32_t count = menu->getNbEntries();
    if (count == 0)
        return;
    // Without a highlight, Down starts at the first entry and Up at the last.
    const int32_t start = highlighted < 0 ? (step > 0 ? count - 1 : 0) : highlighted;
    for (int32_t i = 1; i <= count; ++i) {
        // Steps from start and wraps both ways: with 5 entries, start 0 and step −1, (−1 % 5 + 5)
        // % 5 gives 4. Unselectable entries are skipped, and with none selectable the highlight
        // stays.
        const int32_t candidate = ((start + step * i) % count + count) % count;
        if (menu->getEntry(candidate)->isSelectable()) {
            highlighted = candidate;
            invalid();
            return;
        }
    }
}

int32_t OptionMenuPopup::onKeyDown(VstKeyCode& key)
{
    // Every key is consumed, so none reaches views behind the list; Return with no highlight
    // closes the list without a choice.
    switch (key.virt) {
    case VKEY_ESCAPE:
        close(-1);
        return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
        close(highlighted);
        return 1;
    case VKEY_DOWN:
        moveHighlight(1);
        return 1;
    case VKEY_UP:
        moveHighlight(-1);
        return 1;
    default:
        return 1;
    }
}

} // namespace VSTGUI

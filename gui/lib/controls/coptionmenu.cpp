/*
 * Implements the option menu's entry list, which holds a shared reference to each entry, and keeps
 * the maximum at count − 1 as entries come and go. popup hands an OptionMenuPopup to the frame as
 * its modal view. That popup calls selectEntry, which sets and reports the value, and popupClosed,
 * which clears popupOpen so a later press can open the list again.
 */
#include "gui/lib/controls/coptionmenu.h"

#include <cmath>

#include "gui/lib/cframe.h"
#include "gui/lib/controls/optionmenupopup.h"

namespace VSTGUI {

COptionMenu::COptionMenu(const CRect& size, IControlListener* l, int32_t t, CBitmap* background, CBitmap*, int32_t s)
    : CParamDisplay(size, background, s)
{
    // CParamDisplay takes no listener or tag, so both are set here.
    setListener(l);
    tag = t;
    vmax = 0.f; // no entries yet
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), itemsPerColumn(other.itemsPerColumn), lastResult(other.lastResult)
{
    for (const auto& item : other.items)
        items.push_back(owned(new CMenuItem(*item)));
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    auto entry = owned(item);
    if (index < 0 || index >= getNbEntries())
        items.push_back(entry);
    else
        items.insert(items.begin() + index, entry);
    // With three entries the maximum becomes 2, so the value spans exactly the valid indices.
    setMax(static_cast<float>(items.size()) - 1.f);
    setDirty(true);
    return item;
}

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32_t index, int32_t itemFlags)
{
    if (title == "-")
        return addSeparator(index);
    return addEntry(new CMenuItem(title, -1, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("", -1, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    items.erase(items.begin() + index);
    // The floor at 0 keeps the range from turning negative when the last entry goes.
    setMax(std::max(0.f, static_cast<float>(items.size()) - 1.f));
    setDirty(true);
    return true;
}

bool COptionMenu::removeAllEntry()
{
    items.clear();
    setDirty(true);
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return items[static_cast<std::size_t>(index)];
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    const auto index = static_cast<int32_t>(value);
    if (countSeparator)
        return index;
    int32_t withoutSeparators = 0;
    // Counts the entries before the current one that are not separators: for entries A, separator,
    // B with value 2, the answer is 1.
    for (int32_t i = 0; i < index && i < getNbEntries(); ++i)
        if (!items[static_cast<std::size_t>(i)]->isSeparator())
            ++withoutSeparators;
    return withoutSeparators;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator) {
        // Maps a position that skips separators back to a real index: with entries A, separator,
        // B, index 1 becomes 2.
        for (int32_t i = 0, seen = 0; i < getNbEntries(); ++i) {
            if (items[static_cast<std::size_t>(i)]->isSeparator())
                continue;
            if (seen++ == index) {
                index = i;
                break;
            }
        }
    }
    if (index < 0 || index >= getNbEntries())
        return false;
    setValue(static_cast<float>(index));
    invalid();
    return true;
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    // A second popup is refused while this one is open or the frame already shows another modal
    // view.
    if (!frame || items.empty() || popupOpen || frame->getModalView())
        return false;
    auto* list = new OptionMenuPopup(*this);
    if (!frame->setModalView(list)) {
        // The frame did not take the list, so this object's own reference is released.
        list->forget();
        return false;
    }
    popupOpen = true;
    return true;
}

void COptionMenu::selectEntry(int32_t index)
{
    CMenuItem* item = getEntry(index);
    if (!item || !item->isSelectable())
        return;
    // The reference keeps the menu alive while the listeners run inside valueChanged.
    SharedPointer<COptionMenu> keepAlive(this);
    lastResult = index;
    // In check style exactly one entry, the chosen one, ends up checked.
    if (style & kCheckStyle)
        for (int32_t i = 0; i < getNbEntries(); ++i)
            items[static_cast<std::size_t>(i)]->setChecked(i == index);
    beginEdit();
    setValue(static_cast<float>(index));
    valueChanged();
    endEdit();
    invalid();
}

void COptionMenu::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle)) {
        drawBack(context);
        // A separator chosen as current shows no text.
        if (CMenuItem* current = getCurrent(); current && !current->isSeparator())
            drawText(context, current->getTitle());
    }
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    popup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI

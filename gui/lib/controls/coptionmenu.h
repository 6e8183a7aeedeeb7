#pragma once
// A menu button: it shows its current entry and, when pressed, a list of its entries drawn
// inside the frame (in columns of at most items-per-column rows). The value is the index
// of the current entry; adding or removing entries sets the maximum to count − 1.
// Choosing an entry sets the value and reports it in one edit bracket.

#include <vector>

#include "gui/lib/controls/cmenuitem.h"
#include "gui/lib/controls/cparamdisplay.h"

namespace VSTGUI {

class COptionMenu : public CParamDisplay
{
public:
    enum Style : int32_t
    {
        kMultipleCheckStyle = 1 << 10,
        kCheckStyle = 1 << 11,
        kPopupStyle = 1 << 12,
    };

    explicit COptionMenu(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                         CBitmap* background = nullptr, CBitmap* backgroundWhenClicked = nullptr, int32_t style = 0);
    COptionMenu(const COptionMenu& other);

    // Appends (index −1 or past the end) or inserts; takes over the caller's reference.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    // A title of "-" makes a separator.
    CMenuItem* addEntry(const UTF8String& title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    CMenuItem* getEntry(int32_t index) const;
    int32_t getNbEntries() const { return static_cast<int32_t>(items.size()); }

    CMenuItem* getCurrent() const { return getEntry(getCurrentIndex()); }
    int32_t getCurrentIndex(bool countSeparator = true) const;
    bool setCurrent(int32_t index, bool countSeparator = true);
    int32_t getLastResult() const { return lastResult; }

    void setNbItemsPerColumn(int32_t count) { itemsPerColumn = count; }
    int32_t getNbItemsPerColumn() const { return itemsPerColumn; }

    // Shows the entry list inside the frame; false when the menu is not in a frame or has
    // no entries.
    bool popup();
    bool isPopupOpen() const { return popupOpen; }
    // What choosing entry `index` in the list does (also used by the list itself).
    void selectEntry(int32_t index);
    void popupClosed() { popupOpen = false; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new COptionMenu(*this); }

private:
    std::vector<SharedPointer<CMenuItem>> items;
    int32_t itemsPerColumn = -1;
    int32_t lastResult = -1;
    bool popupOpen = false;
};

} // namespace VSTGUI

#pragma once
// The entry list of an option menu, shown as the frame's modal view just below the menu
// (above it when there is no room below), kept inside the frame, in columns of the menu's
// items-per-column rows. A click on an entry chooses it; a click elsewhere or Escape
// closes the list; arrow keys and Return work too.

#include "gui/lib/cview.h"

namespace VSTGUI {

class COptionMenu;

class OptionMenuPopup : public CView
{
public:
    explicit OptionMenuPopup(COptionMenu& menu);
    ~OptionMenuPopup() override;

    // The entry under `where` (frame coordinates), or −1.
    int32_t entryAt(const CPoint& where) const;
    // The rectangle of entry `index` in frame coordinates.
    CRect entryRect(int32_t index) const;
    int32_t getHighlighted() const { return highlighted; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

private:
    void layout();
    void close(int32_t chosen);
    void moveHighlight(int32_t step);

    SharedPointer<COptionMenu> menu;
    int32_t rowsPerColumn = 1;
    CCoord rowHeight = 18;
    CCoord columnWidth = 60;
    int32_t highlighted = -1;
};

} // namespace VSTGUI

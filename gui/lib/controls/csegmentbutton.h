#pragma once
// A row (or column) of named segments of which exactly one is selected. Selecting segment
// k of N sets the normalized value k / (N − 1); a value set from outside selects the
// nearest segment. A click on another segment selects it and reports it in one edit
// bracket.

#include <vector>

#include "gui/lib/cdrawcontext.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cbitmap.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CSegmentButton : public CControl
{
public:
    enum class Style
    {
        kHorizontal,
        kVertical
    };
    enum class SelectionMode
    {
        kSingle,
        kSingleToggle
    };
    struct Segment
    {
        UTF8String name;
        SharedPointer<CBitmap> icon;
        SharedPointer<CBitmap> iconHighlighted;
        SharedPointer<CGradient> background;
        SharedPointer<CGradient> backgroundHighlighted;
    };

    explicit CSegmentButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    void addSegment(Segment segment, int32_t index = -1);
    void removeSegment(uint32_t index);
    void removeAllSegments();
    const std::vector<Segment>& getSegments() const { return segments; }
    uint32_t getSegmentCount() const { return static_cast<uint32_t>(segments.size()); }

    void setSelectedSegment(uint32_t index);
    uint32_t getSelectedSegment() const;
    // The segment under `where` (parent coordinates), or the segment count when none.
    uint32_t segmentAt(const CPoint& where) const;
    CRect segmentRect(uint32_t index) const;

    void setStyle(Style newStyle);
    Style getStyle() const { return style; }
    void setSelectionMode(SelectionMode mode) { selectionMode = mode; }
    SelectionMode getSelectionMode() const { return selectionMode; }
    void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }
    void setTextColor(const CColor& colour);
    void setTextColorHighlighted(const CColor& colour);
    void setGradient(CGradient* gradient);
    void setGradientHighlighted(CGradient* gradient);
    void setFrameColor(const CColor& colour);
    void setFrameWidth(CCoord width);
    void setRoundRadius(CCoord radius);
    void setTextAlignment(CHoriTxtAlign align);
    void setTextMargin(CCoord margin);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new CSegmentButton(*this); }

private:
    std::vector<Segment> segments;
    Style style = Style::kHorizontal;
    SelectionMode selectionMode = SelectionMode::kSingle;
    SharedPointer<CFontDesc> font;
    CColor textColor = kBlackCColor;
    CColor textColorHighlighted = kWhiteCColor;
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    CColor frameColor = kBlackCColor;
    CCoord frameWidth = 1;
    CCoord roundRadius = 5;
    CCoord textMargin = 0;
    CHoriTxtAlign textAlignment = kCenterText;
};

} // namespace VSTGUI

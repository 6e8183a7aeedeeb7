#pragma once
// The parts of a window that wait for a redraw: whole-pixel rectangles, merged where they
// overlap or touch, and folded into one when they grow numerous.

#include <vector>

#include "gui/lib/crect.h"

namespace VSTGUI {

class DirtyRegion
{
public:
    void add(const CRect& rect);
    void clear() { rects.clear(); }
    bool empty() const { return rects.empty(); }
    const std::vector<CRect>& rectangles() const { return rects; }
    CRect bounds() const;

private:
    static constexpr std::size_t kMaxRectangles = 16;
    std::vector<CRect> rects;
};

} // namespace VSTGUI

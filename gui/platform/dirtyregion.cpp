/*
 * Adds rectangles to the dirty region: each is rounded outward, swallows every stored rectangle it
 * overlaps or touches, and once the list passes the limit it folds into its bounding box.
 */
#include "gui/platform/dirtyregion.h"

namespace VSTGUI {

namespace {
bool touches(const CRect& a, const CRect& b)
{
    // Edges are inclusive, so (0,0,10,10) and (10,0,20,10) share x = 10 and merge into
    // (0,0,20,10).
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
} // namespace

void DirtyRegion::add(const CRect& rect)
{
    CRect merged = CRect(rect).roundOutward();
    if (merged.isEmpty())
        return;
    // Merging may make the new rectangle touch others it did not touch before.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rects.begin(); it != rects.end();) {
            if (touches(*it, merged)) {
                merged.unite(*it);
                it = rects.erase(it);
                grew = true;
            } else {
                ++it;
            }
        }
    }
    rects.push_back(merged);
    if (rects.size() > kMaxRectangles) {
        const CRect all = bounds();
        rects.assign(1, all);
    }
}

CRect DirtyRegion::bounds() const
{
    CRect all;
    for (const CRect& r : rects)
        all.unite(r);
    return all;
}

} // namespace VSTGUI

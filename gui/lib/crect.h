/*
 * Holds a rectangle as its four edges and offers sizing, moving, hit testing and set operations.
 * Sizing setters keep left and top and move right and bottom, and offsets move all four edges.
 * Inset and extend move opposite edges in opposite directions. Mutators return the rectangle for
 * chaining.
 */
#pragma once
// An axis-aligned rectangle: left and top inclusive, right and bottom exclusive.

#include <algorithm>
#include <cmath>

#include "gui/lib/cpoint.h"

namespace VSTGUI {

struct CRect
{
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // Builds from an origin and a size: (10, 20) and (30, 5) give left 10, top 20, right 40,
    // bottom 25.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    CRect& setWidth(CCoord width)
    {
        right = left + width;
        return *this;
    }
    CRect& setHeight(CCoord height)
    {
        bottom = top + height;
        return *this;
    }
    constexpr CPoint getTopLeft() const { return {left, top}; }
    constexpr CPoint getTopRight() const { return {right, top}; }
    constexpr CPoint getBottomLeft() const { return {left, bottom}; }
    constexpr CPoint getBottomRight() const { return {right, bottom}; }
    constexpr CPoint getSize() const { return {getWidth(), getHeight()}; }
    constexpr CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }

    CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    CRect& setSize(const CPoint& size)
    {
        right = left + size.x;
        bottom = top + size.y;
        return *this;
    }

    CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    CRect& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }
    // Moves the top-left corner to (x, y) and keeps the size.
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    // Positive amounts shrink from both sides: inset(2, 1) on (0, 0, 10, 10) gives (2, 1, 8, 9),
    // and extend grows by the same amounts.
    CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
    // Moves the rectangle so its top-left corner is the origin.
    CRect& originize() { return offset(-left, -top); }

    // A rectangle with zero or negative width or height counts as empty.
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool pointInside(const CPoint& p) const
    {
        // With (0, 0, 10, 10), the point (10, 5) is outside here but inside for
        // pointInsideWithEdges.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Like pointInside, but the right and bottom edges count as inside too.
    constexpr bool pointInsideWithEdges(const CPoint& p) const
    {
        return p.x >= left && p.y >= top && p.x <= right && p.y <= bottom;
    }
    constexpr bool rectOverlap(const CRect& other) const
    {
        // Rectangles that only share an edge, such as (0, 0, 10, 10) and (10, 0, 20, 10), do not
        // overlap.
        return !(other.right <= left || other.left >= right || other.bottom <= top || other.top >= bottom);
    }
    // Intersection; an empty result collapses to a zero-size rectangle.
    CRect& bound(const CRect& other)
    {
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        // right and bottom are held at least at left and top: (0, 0, 10, 10) bounded by (20, 20,
        // 30, 30) becomes the zero-size (20, 20, 20, 20).
        right = std::max(left, std::min(right, other.right));
        bottom = std::max(top, std::min(bottom, other.bottom));
        return *this;
    }
    // Smallest rectangle that holds both; an empty rectangle adds nothing.
    CRect& unite(const CRect& other)
    {
        // Empty rectangles are skipped on either side, so their position does not stretch the
        // result.
        if (other.isEmpty())
            return *this;
        if (isEmpty())
            return *this = other;
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
        return *this;
    }
    // Grows the rectangle to whole pixels so it covers every partly covered pixel.
    CRect& roundOutward()
    {
        // (0.5, 1.2, 3.4, 4) becomes (0, 1, 4, 4).
        left = std::floor(left);
        top = std::floor(top);
        right = std::ceil(right);
        bottom = std::ceil(bottom);
        return *this;
    }

    constexpr bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const CRect& o) const { return !(*this == o); }
};

} // namespace VSTGUI

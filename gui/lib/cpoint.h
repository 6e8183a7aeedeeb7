/*
 * Holds a two-coordinate point with in-place setters and offsets that return the point for
 * chaining, plus arithmetic operators that return new points.
 */
#pragma once
// A point in view coordinates (pixels at 100 % scale; y grows downward).

#include "gui/lib/vstguibase.h"

namespace VSTGUI {

struct CPoint
{
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x_, CCoord y_) : x(x_), y(y_) {}

    // Sets both coordinates at once and returns the point, so calls can chain.
    CPoint& operator()(CCoord x_, CCoord y_)
    {
        x = x_;
        y = y_;
        return *this;
    }
    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    // Moves by the negated delta; -= uses it, while the binary operators return new points
    // instead.
    CPoint& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }

    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const CPoint& other) const { return !(*this == other); }
    constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& other) { return offset(other); }
    CPoint& operator-=(const CPoint& other) { return offsetInverse(other); }
};

} // namespace VSTGUI

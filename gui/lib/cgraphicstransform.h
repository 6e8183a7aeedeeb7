#pragma once
// A 2-D affine transform: x' = m11·x + m12·y + dx, y' = m21·x + m22·y + dy.

#include <algorithm>

#include "gui/lib/crect.h"

namespace VSTGUI {

struct CGraphicsTransform
{
    double m11 = 1.;
    double m12 = 0.;
    double m21 = 0.;
    double m22 = 1.;
    double dx = 0.;
    double dy = 0.;

    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double a11, double a12, double a21, double a22, double tx, double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
    {
    }

    // Appends a scale: points are scaled after the transform that is already there.
    CGraphicsTransform& scale(double x, double y) { return *this = CGraphicsTransform(x, 0, 0, y, 0, 0) * *this; }
    CGraphicsTransform& translate(double x, double y) { return *this = CGraphicsTransform(1, 0, 0, 1, x, y) * *this; }
    CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }

    // (a * b) applies b first, then a.
    constexpr CGraphicsTransform operator*(const CGraphicsTransform& b) const
    {
        return {m11 * b.m11 + m12 * b.m21,
                m11 * b.m12 + m12 * b.m22,
                m21 * b.m11 + m22 * b.m21,
                m21 * b.m12 + m22 * b.m22,
                m11 * b.dx + m12 * b.dy + dx,
                m21 * b.dx + m22 * b.dy + dy};
    }

    constexpr CPoint transform(const CPoint& p) const
    {
        return {m11 * p.x + m12 * p.y + dx, m21 * p.x + m22 * p.y + dy};
    }

    // The bounding box of the transformed rectangle.
    CRect transform(const CRect& r) const
    {
        const CPoint a = transform(CPoint(r.left, r.top));
        const CPoint b = transform(CPoint(r.right, r.top));
        const CPoint c = transform(CPoint(r.left, r.bottom));
        const CPoint d = transform(CPoint(r.right, r.bottom));
        return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
    }

    constexpr double determinant() const { return m11 * m22 - m12 * m21; }

    // The inverse; a singular transform (scale 0) inverts to the identity so that mapping
    // points back never divides by zero.
    CGraphicsTransform inverse() const
    {
        const double det = determinant();
        if (det == 0.)
            return {};
        const double i11 = m22 / det;
        const double i12 = -m12 / det;
        const double i21 = -m21 / det;
        const double i22 = m11 / det;
        return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
    }

    constexpr bool isInvariant() const { return m11 == 1. && m12 == 0. && m21 == 0. && m22 == 1. && dx == 0. && dy == 0.; }
    constexpr bool operator==(const CGraphicsTransform& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
    }
};

} // namespace VSTGUI

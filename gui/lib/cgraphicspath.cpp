/*
 * Records a vector path as a list of elements and only turns it into cairo path operations when
 * replay is called, so one path can be drawn on any context under that context's current
 * transform. Each add method appends one element, reusing the rectangle, the three points and the
 * two numbers as its kind needs. getBoundingBox works from the recorded geometry alone and needs
 * no cairo context.
 */
#include "gui/lib/cgraphicspath.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VSTGUI {

namespace {
constexpr double degreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.;
}

// An arc of the ellipse inscribed in `rect`: drawn on a unit circle scaled to the rectangle.
void ellipticArc(cairo_t* cr, const CRect& rect, double startRadians, double endRadians, bool clockwise)
{
    // A zero or negative side would give a zero scale, which leaves cairo with a matrix it cannot
    // invert, so such an arc adds nothing.
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, rect.left + rect.getWidth() / 2., rect.top + rect.getHeight() / 2.);
    cairo_scale(cr, rect.getWidth() / 2., rect.getHeight() / 2.);
    if (clockwise)
        cairo_arc(cr, 0, 0, 1, startRadians, endRadians);
    else
        cairo_arc_negative(cr, 0, 0, 1, startRadians, endRadians);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, const CRect& r, double radius)
{
    // The radius is capped at half the shorter side so the corner arcs never overlap: a 40×20
    // rectangle asked for radius 15 gets 10, and a negative radius becomes 0 and draws a plain
    // rectangle.
    radius = std::max(0., std::min({radius, r.getWidth() / 2., r.getHeight() / 2.}));
    if (radius <= 0) {
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        return;
    }
    constexpr double pi = std::numbers::pi;
    // A new sub-path keeps the first arc from being joined by a line to whatever point the path
    // was at before.
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right; cairo_arc joins each arc to the end of the one
    // before with a straight line, and those lines are the four sides.
    cairo_arc(cr, r.right - radius, r.top + radius, radius, -pi / 2., 0);
    cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0, pi / 2.);
    cairo_arc(cr, r.left + radius, r.bottom - radius, radius, pi / 2., pi);
    cairo_arc(cr, r.left + radius, r.top + radius, radius, pi, 3. * pi / 2.);
    cairo_close_path(cr);
}
} // namespace

void CGraphicsPath::addRect(const CRect& rect)
{
    // Element fields are kind, rect, p1, p2, p3; unused ones stay default.
    elements.push_back({Kind::Rect, rect, {}, {}, {}});
}

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius)
{
    Element element{Kind::RoundRect, rect, {}, {}, {}};
    // A round rectangle keeps its corner radius in a1.
    element.a1 = radius;
    elements.push_back(element);
}

void CGraphicsPath::addEllipse(const CRect& rect)
{
    elements.push_back({Kind::Ellipse, rect, {}, {}, {}});
}

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    Element element{Kind::Arc, rect, {}, {}, {}};
    element.a1 = startAngle;
    element.a2 = endAngle;
    element.clockwise = clockwise;
    elements.push_back(element);
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    elements.push_back({Kind::Begin, {}, start, {}, {}});
}

void CGraphicsPath::addLine(const CPoint& to)
{
    elements.push_back({Kind::Line, {}, to, {}, {}});
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    elements.push_back({Kind::Bezier, {}, control1, control2, end});
}

void CGraphicsPath::closeSubpath()
{
    elements.push_back({Kind::Close, {}, {}, {}, {}});
}

CRect CGraphicsPath::getBoundingBox() const
{
    CRect box;
    bool first = true;
    // The first shape found sets the box; later ones only widen it, so an empty path, or one
    // holding only closes, returns a default CRect.
    auto add = [&](const CRect& r) {
        if (first) {
            box = r;
            first = false;
        } else {
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
    };
    for (const Element& e : elements) {
        switch (e.kind) {
        case Kind::Rect:
        case Kind::RoundRect:
        case Kind::Ellipse:
        // An arc counts with its whole rectangle, even when it covers only part of the ellipse.
        case Kind::Arc:
            add(e.rect);
            break;
        case Kind::Begin:
        case Kind::Line:
            add(CRect(e.p1, CPoint()));
            break;
        // All three Bezier points count because a cubic curve lies inside the hull of its control
        // points.
        case Kind::Bezier:
            add(CRect(e.p1, CPoint()));
            add(CRect(e.p2, CPoint()));
            add(CRect(e.p3, CPoint()));
            break;
        case Kind::Close:
            break;
        }
    }
    return box;
}

void CGraphicsPath::replay(cairo_t* cr) const
{
    for (const Element& e : elements) {
        switch (e.kind) {
        case Kind::Rect:
            cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case Kind::RoundRect:
            roundRect(cr, e.rect, e.a1);
            break;
        case Kind::Ellipse:
            // A new sub-path and a full turn from 0 to 2π make the ellipse a closed shape of its
            // own, not joined to the previous point.
            cairo_new_sub_path(cr);
            ellipticArc(cr, e.rect, 0, 2. * std::numbers::pi, true);
            cairo_close_path(cr);
            break;
        case Kind::Arc:
            // Unlike the ellipse, an arc starts no new sub-path: cairo draws a line from the
            // current point to the arc's start, so an arc can continue an open subpath.
            ellipticArc(cr, e.rect, degreesToRadians(e.a1), degreesToRadians(e.a2), e.clockwise);
            break;
        case Kind::Begin:
            cairo_move_to(cr, e.p1.x, e.p1.y);
            break;
        case Kind::Line:
            cairo_line_to(cr, e.p1.x, e.p1.y);
            break;
        case Kind::Bezier:
            cairo_curve_to(cr, e.p1.x, e.p1.y, e.p2.x, e.p2.y, e.p3.x, e.p3.y);
            break;
        case Kind::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

} // namespace VSTGUI

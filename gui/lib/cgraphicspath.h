#pragma once
// A vector path made of rectangles, rounded rectangles, ellipses, arcs, lines and curves,
// drawn or filled by a draw context.

#include <vector>

#include "gui/lib/cgraphicstransform.h"
#include "gui/lib/crect.h"
#include "gui/lib/vstguibase.h"

using cairo_t = struct _cairo;

namespace VSTGUI {

class CGraphicsPath : public CBaseObject
{
public:
    void addRect(const CRect& rect);
    void addRoundRect(const CRect& rect, CCoord radius);
    void addEllipse(const CRect& rect);
    // An elliptic arc inside `rect`; angles in degrees, 0 at three o'clock, growing clockwise.
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void beginSubpath(const CPoint& start);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void closeSubpath();

    bool isEmpty() const { return elements.empty(); }
    CRect getBoundingBox() const;

    // Appends the path to cr's current path, in cr's current user space.
    void replay(cairo_t* cr) const;

private:
    enum class Kind
    {
        Rect,
        RoundRect,
        Ellipse,
        Arc,
        Begin,
        Line,
        Bezier,
        Close
    };
    struct Element
    {
        Kind kind;
        CRect rect;
        CPoint p1, p2, p3;
        double a1 = 0, a2 = 0;
        bool clockwise = true;
    };
    std::vector<Element> elements;
};

} // namespace VSTGUI

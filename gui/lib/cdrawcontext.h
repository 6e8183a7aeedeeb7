#pragma once
// Drawing on a cairo surface: colours, lines, rectangles, polygons, ellipses, arcs, paths
// with gradients, bitmaps and text. Coordinates are the current view's; the context keeps a
// stack of transforms (scale of the frame, origins of the containers) and one clip
// rectangle in device pixels.
//
// Threading: UI thread only; a context lives for one redraw.

#include <string_view>
#include <vector>

#include "gui/lib/ccolor.h"
#include "gui/lib/cfontdesc.h"
#include "gui/lib/cgraphicstransform.h"
#include "gui/lib/crect.h"
#include "gui/lib/cstring.h"
#include "gui/lib/sharedpointer.h"

using cairo_t = struct _cairo;

namespace VSTGUI {

class CBitmap;
class CGradient;
class CGraphicsPath;

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

// kAliasing draws crisp pixel-aligned edges; kAntiAliasing smooth ones.
enum CDrawModeFlags : int32_t
{
    kAliasing = 0,
    kAntiAliasing = 1,
};
using CDrawMode = int32_t;

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

class CLineStyle
{
public:
    enum LineCap
    {
        kLineCapButt = 0,
        kLineCapRound,
        kLineCapSquare
    };
    enum LineJoin
    {
        kLineJoinMiter = 0,
        kLineJoinRound,
        kLineJoinBevel
    };

    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0,
               std::vector<CCoord> dashLengths = {})
        : lineCap(cap), lineJoin(join), phase(dashPhase), dashes(std::move(dashLengths))
    {
    }
    LineCap getLineCap() const { return lineCap; }
    LineJoin getLineJoin() const { return lineJoin; }
    CCoord getDashPhase() const { return phase; }
    const std::vector<CCoord>& getDashLengths() const { return dashes; }

private:
    LineCap lineCap;
    LineJoin lineJoin;
    CCoord phase;
    std::vector<CCoord> dashes;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked
    };

    // Draws into `cr`, whose device space is window pixels; `surfaceRect` is the whole
    // drawable area in those pixels (the initial clip).
    CDrawContext(cairo_t* cr, const CRect& surfaceRect);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // RAII: multiplies a transform onto the stack for the lifetime of the object.
    class Transform
    {
    public:
        Transform(CDrawContext& context, const CGraphicsTransform& transform);
        ~Transform();
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context;
    };

    const CGraphicsTransform& getCurrentTransform() const { return transforms.back(); }
    // Device pixels per unit of the current coordinates (the frame's scale).
    double getScaleFactor() const;

    void saveGlobalState();
    void restoreGlobalState();

    void setLineWidth(CCoord width) { state.lineWidth = width; }
    CCoord getLineWidth() const { return state.lineWidth; }
    void setLineStyle(const CLineStyle& style) { state.lineStyle = style; }
    const CLineStyle& getLineStyle() const { return state.lineStyle; }
    void setDrawMode(CDrawMode mode) { state.drawMode = mode; }
    CDrawMode getDrawMode() const { return state.drawMode; }
    void setFrameColor(const CColor& color) { state.frameColor = color; }
    const CColor& getFrameColor() const { return state.frameColor; }
    void setFillColor(const CColor& color) { state.fillColor = color; }
    const CColor& getFillColor() const { return state.fillColor; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    const CColor& getFontColor() const { return state.fontColor; }
    void setFont(const CFontDesc* font, CCoord size = 0, int32_t style = -1);
    const CFontDesc* getFont() const { return state.font; }
    void setGlobalAlpha(float alpha) { state.globalAlpha = alpha; }
    float getGlobalAlpha() const { return state.globalAlpha; }

    // The clip rectangle in current coordinates (replaces the previous clip).
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();

    void drawLine(const CPoint& start, const CPoint& end);
    void drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines);
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Angles in degrees, 0 at three o'clock, growing clockwise.
    void drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style = kDrawStroked);
    void drawPoint(const CPoint& point, const CColor& color);
    void clearRect(const CRect& rect);
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);

    // New paths carry one reference, the caller's.
    CGraphicsPath* createGraphicsPath();
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& rect, CCoord radius);
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled, CGraphicsTransform* transform = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd = false, CGraphicsTransform* transform = nullptr);

    // Text in the current font and font colour, vertically centred in `rect`.
    void drawString(const UTF8String& text, const CRect& rect, CHoriTxtAlign align = kCenterText, bool antialias = true);
    // Text with the left end of its baseline at `point`.
    void drawString(const UTF8String& text, const CPoint& point, bool antialias = true);
    CCoord getStringWidth(const UTF8String& text);

    cairo_t* getCairo() const { return cr; }

private:
    struct State
    {
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1;
        CLineStyle lineStyle;
        CDrawMode drawMode = kAliasing;
        SharedPointer<CFontDesc> font;
        float globalAlpha = 1.f;
        CRect deviceClip;
    };

    void applyMatrix(const CGraphicsTransform& transform) const;
    void applyClip() const;
    void setSourceColor(const CColor& color) const;
    void applyStroke() const;
    void finishPath(CDrawStyle style) const;
    CPoint alignedForStroke(const CPoint& point) const;

    cairo_t* cr;
    State state;
    std::vector<State> savedStates;
    std::vector<CGraphicsTransform> transforms;
};

} // namespace VSTGUI

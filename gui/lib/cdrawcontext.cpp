/*
 * Draws on a cairo context while keeping its own drawing state: colours, line settings, font,
 * global alpha and a clip rectangle stored in device pixels, plus a stack of transforms whose top
 * maps the current view's coordinates to the device. Each drawing call starts with applyClip,
 * which rebuilds cairo's clip from that device rectangle under the identity matrix and then
 * installs the top transform, so cairo's matrix and clip follow this state rather than whatever an
 * earlier call left behind. saveGlobalState and restoreGlobalState copy the whole state on their
 * own stack; the transform stack is separate and changes only through Transform objects. Strokes
 * and fills read the colours and line settings just before cairo paints.
 */
#include "gui/lib/cdrawcontext.h"

#include <cairo.h>

#include <cmath>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cgradient.h"
#include "gui/lib/cgraphicspath.h"
#include "gui/lib/platform/textlayout.h"

namespace VSTGUI {

// Butt caps, miter joins and no dashes.
const CLineStyle kLineSolid;
// Dash lengths count in line widths (applyStroke multiplies them), so at line width 2 this gives 2
// pixels on, 2 off.
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {1., 1.});

// The context takes its own cairo reference, which the destructor's cairo_destroy gives back, so
// the caller releases its own as usual. The transform stack starts with one element, so
// getCurrentTransform always has a top.
CDrawContext::CDrawContext(cairo_t* context, const CRect& surfaceRect) : cr(context)
{
    cairo_reference(cr);
    state.deviceClip = surfaceRect;
    state.font = kSystemFont;
    transforms.emplace_back();
}

CDrawContext::~CDrawContext()
{
    cairo_destroy(cr);
}

CDrawContext::Transform::Transform(CDrawContext& ctx, const CGraphicsTransform& transform) : context(ctx)
{
    // Each Transform pushes the product of the current top and its own transform, so nested scopes
    // compose; its destructor pops, so Transform objects must end in reverse order of creation.
    context.transforms.push_back(context.transforms.back() * transform);
}

CDrawContext::Transform::~Transform()
{
    context.transforms.pop_back();
}

double CDrawContext::getScaleFactor() const
{
    // The square root of the determinant's magnitude: a scale of 2 on both axes gives determinant
    // 4 and factor 2; scaling 2 by 1 gives about 1.414.
    return std::sqrt(std::abs(getCurrentTransform().determinant()));
}

void CDrawContext::saveGlobalState()
{
    savedStates.push_back(state);
}

void CDrawContext::restoreGlobalState()
{
    // An unmatched restore is ignored. Transforms are not part of the saved state.
    if (savedStates.empty())
        return;
    state = savedStates.back();
    savedStates.pop_back();
}

void CDrawContext::setFont(const CFontDesc* font, CCoord size, int32_t style)
{
    if (!font)
        return;
    // With no size and no style given, the font is used as it is.
    if (size == 0 && style == -1) {
        state.font = const_cast<CFontDesc*>(font);
        return;
    }
    // Otherwise a copy carries the changes, so the caller's font, which may be a built-in one, is
    // never modified: setFont(kNormalFont, 20) uses an Arial 20 copy with the style kept.
    auto* variant = new CFontDesc(*font);
    if (size != 0)
        variant->setSize(size);
    if (style != -1)
        variant->setStyle(style);
    state.font = owned(variant);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    // Stored in device pixels, so later transform changes do not move it: at scale 2, a clip of
    // 0,0,10,10 is kept as 0,0,20,20; getClipRect maps it back through the inverse of whatever
    // transform is then current.
    state.deviceClip = getCurrentTransform().transform(clip);
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = getCurrentTransform().inverse().transform(state.deviceClip);
    return clip;
}

void CDrawContext::resetClipRect()
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_surface_t* target = cairo_get_target(cr);
    // For an image surface the clip becomes its whole pixel area from 0,0.
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        x2 = cairo_image_surface_get_width(target);
        y2 = cairo_image_surface_get_height(target);
    }
    state.deviceClip = CRect(x1, y1, x2, y2);
}

void CDrawContext::applyMatrix(const CGraphicsTransform& t) const
{
    cairo_matrix_t matrix;
    // cairo_matrix_init takes xx, yx, xy, yy, x0, y0 in that order; this replaces cairo's matrix
    // rather than multiplying onto it.
    cairo_matrix_init(&matrix, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    cairo_set_matrix(cr, &matrix);
}

void CDrawContext::applyClip() const
{
    cairo_reset_clip(cr);
    // The clip rectangle is device pixels, so it is set under the identity matrix and only then is
    // the current transform installed for the drawing that follows.
    cairo_identity_matrix(cr);
    const CRect& c = state.deviceClip;
    // Negative sizes are clamped so an inverted clip rectangle clips everything away.
    cairo_rectangle(cr, c.left, c.top, std::max(0., c.getWidth()), std::max(0., c.getHeight()));
    cairo_clip(cr);
    applyMatrix(getCurrentTransform());
    cairo_set_antialias(cr, (state.drawMode & kAntiAliasing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CDrawContext::setSourceColor(const CColor& color) const
{
    // Global alpha multiplies each colour's own alpha: 0.5 under a global alpha of 0.5 paints at
    // 0.25.
    cairo_set_source_rgba(cr, color.normRed(), color.normGreen(), color.normBlue(), color.normAlpha() * state.globalAlpha);
}

void CDrawContext::applyStroke() const
{
    cairo_set_line_width(cr, state.lineWidth);
    // These tables are indexed by the CLineStyle enums, whose values 0 to 2 follow the same order.
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_cap(cr, caps[state.lineStyle.getLineCap()]);
    cairo_set_line_join(cr, joins[state.lineStyle.getLineJoin()]);
    const auto& dashes = state.lineStyle.getDashLengths();
    if (dashes.empty()) {
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        // Dash lengths are multiples of the line width.
        std::vector<double> scaled;
        for (CCoord d : dashes)
            scaled.push_back(d * state.lineWidth);
        cairo_set_dash(cr, scaled.data(), static_cast<int>(scaled.size()), state.lineStyle.getDashPhase());
    }
    // This sets the frame colour as the source, so a stroke must come after any fill that set the
    // fill colour.
    setSourceColor(state.frameColor);
}

void CDrawContext::finishPath(CDrawStyle style) const
{
    // Filling first keeps the stroke on top; fill_preserve keeps the path so the same shape is
    // then stroked.
    if (style == kDrawFilled || style == kDrawFilledAndStroked) {
        setSourceColor(state.fillColor);
        if (style == kDrawFilledAndStroked)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked) {
        applyStroke();
        cairo_stroke(cr);
    }
}

// Without anti-aliasing a line of odd pixel width only looks crisp on pixel centres.
CPoint CDrawContext::alignedForStroke(const CPoint& point) const
{
    if (state.drawMode & kAntiAliasing)
        return point;
    const CGraphicsTransform& t = getCurrentTransform();
    CPoint device = t.transform(point);
    // Width 1 at scale 1 is odd, so device x 3.2 moves to 3.5; at scale 2 the line is 2 device
    // pixels, so x rounds to the nearest pixel edge. The result goes back through the inverse
    // transform.
    const long deviceWidth = std::lround(state.lineWidth * getScaleFactor());
    if (deviceWidth % 2 == 1) {
        device.x = std::floor(device.x) + 0.5;
        device.y = std::floor(device.y) + 0.5;
    } else {
        device.x = std::round(device.x);
        device.y = std::round(device.y);
    }
    return t.inverse().transform(device);
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    applyClip();
    const CPoint a = alignedForStroke(start);
    const CPoint b = alignedForStroke(end);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    applyStroke();
    cairo_stroke(cr);
}

void CDrawContext::drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines)
{
    // Each pair is a separate drawLine, with its own clip, alignment and stroke.
    for (const auto& line : lines)
        drawLine(line.first, line.second);
}

void CDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    applyClip();
    cairo_new_path(cr);
    cairo_move_to(cr, points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    // A stroked polygon closes only when its last point repeats the first, so an open polyline
    // stays open; filled styles always close.
    if (style != kDrawStroked || points.front() == points.back())
        cairo_close_path(cr);
    finishPath(style);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    applyClip();
    if (style == kDrawFilled || style == kDrawFilledAndStroked) {
        cairo_new_path(cr);
        // The fill covers the full rectangle, not the inset one used for the outline.
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        setSourceColor(state.fillColor);
        cairo_fill(cr);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked) {
        // The outline lies inside the rectangle.
        CRect outline(rect);
        // Rectangle 0,0,10,10 at width 2 gives an outline path at 1,1,9,9, whose stroke covers 0
        // to 2 and 8 to 10.
        outline.inset(state.lineWidth / 2., state.lineWidth / 2.);
        cairo_new_path(cr);
        cairo_rectangle(cr, outline.left, outline.top, outline.getWidth(), outline.getHeight());
        applyStroke();
        cairo_stroke(cr);
    }
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    applyClip();
    cairo_new_path(cr);
    // The temporary path is released when this call returns; replay copies its segments into
    // cairo's current path.
    auto path = owned(createGraphicsPath());
    path->addEllipse(rect);
    path->replay(cr);
    finishPath(style);
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style)
{
    applyClip();
    cairo_new_path(cr);
    auto path = owned(createGraphicsPath());
    // Filled styles start at the centre and close there, giving a pie slice; a stroked arc is only
    // the curve.
    if (style != kDrawStroked)
        path->beginSubpath(rect.getCenter());
    path->addArc(rect, startAngle, endAngle, true);
    if (style != kDrawStroked)
        path->closeSubpath();
    path->replay(cr);
    finishPath(style);
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    applyClip();
    cairo_new_path(cr);
    // A 1 by 1 square in current units in the given colour, not the fill colour; at scale 2 it
    // covers 2 by 2 device pixels.
    cairo_rectangle(cr, point.x, point.y, 1, 1);
    setSourceColor(color);
    cairo_fill(cr);
}

void CDrawContext::clearRect(const CRect& rect)
{
    applyClip();
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    // CLEAR makes the pixels transparent whatever the source; OVER is set back because the other
    // calls draw with it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap || !bitmap->getSurface() || dest.isEmpty())
        return;
    // The part of the bitmap that is shown: `dest`'s size, starting at `offset`.
    CRect source(offset, dest.getSize());
    // Offset 0,30 with a 30 by 30 destination on a 30 by 90 bitmap shows rows 30 to 60. An offset
    // of -5,0 bounds the source to 0,0,25,30.
    source.bound(CRect(0, 0, bitmap->getWidth(), bitmap->getHeight()));
    if (source.isEmpty())
        return;
    CRect target(dest);
    // The target moves by what bounding cut off: with offset -5,0 and destination 10,10,40,40 the
    // target is 15,10,40,40.
    target.offset(source.left - offset.x, source.top - offset.y);
    target.setWidth(source.getWidth()).setHeight(source.getHeight());

    // Above a scale of 1 the bitmap's finer drawing, where it has one, is sampled: at 2 its
    // pixels meet the device's one to one.
    double pixelsPerUnit = 1.0;
    cairo_surface_t* drawing = bitmap->surfaceForScale(getScaleFactor(), pixelsPerUnit);
    // Sampling from a sub-surface padded at its edges keeps neighbouring film-strip frames
    // out of the filtered result, whatever the scale.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(drawing, source.left * pixelsPerUnit, source.top * pixelsPerUnit,
                                           source.getWidth() * pixelsPerUnit, source.getHeight() * pixelsPerUnit);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t placement;
    // Pattern point = (user point - target top-left) * pixelsPerUnit, because
    // cairo_matrix_translate applies before the scale already in the matrix.
    cairo_matrix_init_scale(&placement, pixelsPerUnit, pixelsPerUnit);
    cairo_matrix_translate(&placement, -target.left, -target.top);
    cairo_pattern_set_matrix(pattern, &placement);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);

    applyClip();
    // The target clip lives between save and restore so it does not carry into later drawing;
    // antialiasing lets fractional target edges blend.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, target.left, target.top, target.getWidth(), target.getHeight());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha * state.globalAlpha);
    cairo_restore(cr);

    // Both objects are created in this call and released here after painting.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return new CGraphicsPath;
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& rect, CCoord radius)
{
    auto* path = new CGraphicsPath;
    path->addRoundRect(rect, radius);
    return path;
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transform)
{
    if (!path)
        return;
    applyClip();
    // The extra transform applies only while the path is replayed: cairo converts path points to
    // device space as they are added, so reinstalling the plain transform before stroking keeps
    // the line width in current coordinates.
    if (transform)
        applyMatrix(getCurrentTransform() * *transform);
    cairo_new_path(cr);
    path->replay(cr);
    applyMatrix(getCurrentTransform());
    if (mode == kPathStroked) {
        applyStroke();
        cairo_stroke(cr);
        return;
    }
    cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(state.fillColor);
    cairo_fill(cr);
    // The fill rule goes back to winding for every later fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                      const CPoint& endPoint, bool evenOdd, CGraphicsTransform* transform)
{
    if (!path)
        return;
    applyClip();
    if (transform)
        applyMatrix(getCurrentTransform() * *transform);
    cairo_new_path(cr);
    path->replay(cr);
    // cairo reads the gradient points under the matrix current at cairo_set_source, which still
    // includes the extra transform, so they are in the path's coordinates.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    for (const auto& [position, color] : gradient.getColorStops())
        cairo_pattern_add_color_stop_rgba(pattern, position, color.normRed(), color.normGreen(), color.normBlue(),
                                          color.normAlpha() * state.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_destroy(pattern);
    // The plain transform comes back only after the fill, once the pattern is used.
    applyMatrix(getCurrentTransform());
}

void CDrawContext::drawString(const UTF8String& text, const CRect& rect, CHoriTxtAlign align, bool)
{
    if (text.empty() || !state.font)
        return;
    const TextMetrics metrics = TextLayout::measure(*state.font, text.getString());
    double x = rect.left;
    // For right alignment the text ends at rect.right; for centred the spare width splits evenly.
    if (align == kCenterText)
        x += (rect.getWidth() - metrics.width) / 2.;
    else if (align == kRightText)
        x = rect.right - metrics.width;
    // Rect top 0, height 20, ascent 10 and descent 3 give baseline 13.5, so the text spans 3.5 to
    // 16.5 with its middle at 10.
    const double baseline = rect.top + (rect.getHeight() + metrics.ascent - metrics.descent) / 2.;
    drawString(text, CPoint(x, baseline));
}

void CDrawContext::drawString(const UTF8String& text, const CPoint& point, bool)
{
    if (text.empty() || !state.font)
        return;
    applyClip();
    // The path is emptied before and after, so nothing TextLayout leaves in cairo's current path
    // joins the next shape.
    cairo_new_path(cr);
    setSourceColor(state.fontColor);
    TextLayout::draw(cr, *state.font, text.getString(), point);
    cairo_new_path(cr);
}

CCoord CDrawContext::getStringWidth(const UTF8String& text)
{
    // Without a font the width is 0; otherwise it is measured with the font's size in view units.
    if (!state.font)
        return 0;
    return TextLayout::measure(*state.font, text.getString()).width;
}

} // namespace VSTGUI

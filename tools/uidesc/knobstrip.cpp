/*
 * Draws the knob strip. Each frame is clipped to its own 64 × 64 square and translated so its
 * drawing uses local coordinates. It is then painted back to front: fixed scale, shadow, turning
 * skirt, cap and pointer. Only the skirt ridges and the pointer depend on the frame's angle; the
 * scale, shadow and cap are identical in every frame.
 */
#include "knobstrip.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace uidesc {

namespace {
// 32, the frame centre in local coordinates after the per-frame translation.
constexpr double kCentre = kKnobFrameSize / 2.0;
// Radii in pixels, from the outside in. Everything stays inside 31 px of the centre, so
// the outermost row and column of every frame are transparent and a frame offset that is
// a pixel off never shows a neighbour.
constexpr double kTickRadius = 29.2;
// A tick dot reaches 29.2 + 1.1 = 30.3 from the centre, the farthest point drawn.
constexpr double kTickDotRadius = 1.1;
constexpr double kSkirtRadius = 26.0;
constexpr double kKnurlInnerRadius = 22.5;
constexpr double kCapRadius = 19.0;
constexpr double kInsertRadius = 6.5;
constexpr double kPointerInnerRadius = 9.0;
constexpr double kPointerOuterRadius = 25.0;
// Eleven dots over the 270° range sit 27° apart, from 135° to 405°, which points the same way as
// 45°.
constexpr int kTickCount = 11;
// 48 ridges, 7.5° apart; the even-numbered ones are drawn lighter.
constexpr int kKnurlCount = 48;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// A new sub-path keeps the arc from being joined by a line to the previous point, so several
// circles can be filled with one call.
void circle(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
}

// The printed scale around the knob: it stays put while the knob turns.
void drawScale(cairo_t* cr)
{
    cairo_set_source_rgba(cr, 0.91, 0.87, 0.75, 0.9);
    for (int i = 0; i < kTickCount; ++i) {
        // This uses the frame-angle formula with 10 steps instead of 62, so the first and last
        // dots line up with the pointer in frames 0 and 62.
        const double a = radians(kKnobStartDegrees + kKnobRangeDegrees * i / (kTickCount - 1));
        circle(cr, kCentre + kTickRadius * std::cos(a), kCentre + kTickRadius * std::sin(a), kTickDotRadius);
    }
    cairo_fill(cr);
}

void drawShadow(cairo_t* cr)
{
    // Three black discs of alpha 0.18, with radii 27.5, 26.8 and 26.1, offset down and right.
    // Where all three overlap the shadow is about 45 % opaque, and the outermost ring is only 18
    // %, which gives a soft edge.
    for (int i = 0; i < 3; ++i) {
        circle(cr, kCentre + 0.6, kCentre + 1.4, kSkirtRadius + 1.5 - i * 0.7);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
    }
}

// Knurled metal skirt; its ridges turn with the knob.
void drawSkirt(cairo_t* cr, double angle)
{
    cairo_pattern_t* steel = cairo_pattern_create_linear(kCentre - kSkirtRadius, kCentre - kSkirtRadius,
                                                         kCentre + kSkirtRadius, kCentre + kSkirtRadius);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.42, 0.41, 0.40);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.10, 0.10, 0.10);
    circle(cr, kCentre, kCentre, kSkirtRadius);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);

    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < kKnurlCount; ++i) {
        // Ridge positions move with the knob angle, so the ridges appear to turn from frame to
        // frame.
        const double a = angle + 2 * std::numbers::pi * i / kKnurlCount;
        cairo_move_to(cr, kCentre + kKnurlInnerRadius * std::cos(a), kCentre + kKnurlInnerRadius * std::sin(a));
        cairo_line_to(cr, kCentre + (kSkirtRadius - 0.6) * std::cos(a), kCentre + (kSkirtRadius - 0.6) * std::sin(a));
        cairo_set_source_rgba(cr, 0, 0, 0, i % 2 ? 0.45 : 0.25);
        cairo_stroke(cr);
    }
    circle(cr, kCentre, kCentre, kSkirtRadius - 0.5);
    cairo_set_source_rgba(cr, 0.75, 0.73, 0.70, 0.35);
    cairo_stroke(cr);
}

// Black bakelite cap lit from the top left, with a brass insert.
void drawCap(cairo_t* cr)
{
    cairo_pattern_t* bakelite = cairo_pattern_create_linear(kCentre - kCapRadius, kCentre - kCapRadius,
                                                            kCentre + kCapRadius, kCentre + kCapRadius);
    cairo_pattern_add_color_stop_rgb(bakelite, 0, 0.24, 0.23, 0.22);
    cairo_pattern_add_color_stop_rgb(bakelite, 0.55, 0.08, 0.075, 0.07);
    cairo_pattern_add_color_stop_rgb(bakelite, 1, 0.03, 0.03, 0.03);
    circle(cr, kCentre, kCentre, kCapRadius);
    cairo_set_source(cr, bakelite);
    // Keeps the cap circle as the path so the same outline is then stroked as a thin grey rim.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bakelite);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.5, 0.48, 0.46, 0.6);
    cairo_stroke(cr);

    // The gradient's inner circle sits 2 units up and left of centre, which puts the brass
    // highlight toward the top left.
    cairo_pattern_t* brass = cairo_pattern_create_radial(kCentre - 2, kCentre - 2, 0.5, kCentre, kCentre, kInsertRadius);
    cairo_pattern_add_color_stop_rgb(brass, 0, 0.95, 0.85, 0.55);
    cairo_pattern_add_color_stop_rgb(brass, 1, 0.50, 0.37, 0.12);
    circle(cr, kCentre, kCentre, kInsertRadius);
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
}

void drawPointer(cairo_t* cr, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Round caps lengthen the pointer by half its 2.6 width at each end, so it reaches 26.3 from
    // the centre.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, kCentre + kPointerInnerRadius * c, kCentre + kPointerInnerRadius * s);
    cairo_line_to(cr, kCentre + kPointerOuterRadius * c, kCentre + kPointerOuterRadius * s);
    cairo_set_source_rgb(cr, 0.97, 0.94, 0.85);
    cairo_stroke(cr);
}

void drawKnobFrame(cairo_t* cr, double angle)
{
    drawScale(cr);
    drawShadow(cr);
    drawSkirt(cr, angle);
    drawCap(cr);
    drawPointer(cr, angle);
}
} // namespace

void drawKnobStrip(cairo_t* cr)
{
    for (int frame = 0; frame < kKnobFrameCount; ++frame) {
        // Save and restore undo the clip and translation, so each frame starts from the strip's
        // own coordinates.
        cairo_save(cr);
        cairo_rectangle(cr, 0, frame * kKnobFrameSize, kKnobFrameSize, kKnobFrameSize);
        cairo_clip(cr);
        cairo_translate(cr, 0, frame * kKnobFrameSize);
        // Frame k gets 135 + 270 × k / 62 degrees. Frame 31 gets 270°, which points straight up
        // because y points down.
        const double degrees = kKnobStartDegrees + kKnobRangeDegrees * frame / (kKnobFrameCount - 1);
        drawKnobFrame(cr, radians(degrees));
        cairo_restore(cr);
    }
}

} // namespace uidesc

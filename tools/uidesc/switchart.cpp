/*
 * Draws the LED pair and the spare button and switch art as vertical frame strips. Each public
 * function calls a private frame painter once per frame, passing that frame's top edge. The
 * painter places its shapes relative to that top, using gradient-filled circles and rounded
 * rectangles from the shared surface helpers.
 */
#include "switchart.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "panelsurfaces.h"

namespace uidesc {

namespace {
void drawLed(cairo_t* cr, double top, bool lit)
{
    // kLedSize / 2 is the horizontal centre, and added to `top` it gives the frame's vertical
    // centre.
    const double c = kLedSize / 2.0;
    const double y = top + c;
    cairo_pattern_t* bezel = cairo_pattern_create_linear(0, top, 0, top + kLedSize);
    cairo_pattern_add_color_stop_rgb(bezel, 0, 0.80, 0.79, 0.76);
    cairo_pattern_add_color_stop_rgb(bezel, 1, 0.22, 0.21, 0.20);
    // The bezel of radius 7 is lit from above; the lens of radius 5.2 drawn next leaves a 1.8-unit
    // bezel ring showing.
    fillCircle(cr, c, y, 7.0, bezel);
    cairo_pattern_destroy(bezel);

    // The highlight's inner circle sits 1.2 up and left of centre.
    cairo_pattern_t* lens = cairo_pattern_create_radial(c - 1.2, y - 1.2, 0.4, c, y, 5.2);
    if (lit) {
        cairo_pattern_add_color_stop_rgb(lens, 0, 1.00, 0.85, 0.78);
        cairo_pattern_add_color_stop_rgb(lens, 0.35, 1.00, 0.18, 0.10);
        cairo_pattern_add_color_stop_rgb(lens, 1, 0.62, 0.00, 0.00);
    } else {
        cairo_pattern_add_color_stop_rgb(lens, 0, 0.45, 0.16, 0.14);
        cairo_pattern_add_color_stop_rgb(lens, 0.4, 0.28, 0.05, 0.04);
        cairo_pattern_add_color_stop_rgb(lens, 1, 0.13, 0.02, 0.02);
    }
    fillCircle(cr, c, y, 5.2, lens);
    cairo_pattern_destroy(lens);
}

void drawRoundButton(cairo_t* cr, double top, double glow)
{
    const double c = kSpareButtonSize / 2.0;
    const double y = top + c;
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, y, 12, c, y, 19);
    // glow blends the ring from dim brown to bright amber: the inner colour is 0.25, 0.15, 0.05 at
    // 0 and 1.00, 0.65, 0.10 at 1.
    cairo_pattern_add_color_stop_rgb(ring, 0, 0.25 + 0.75 * glow, 0.15 + 0.50 * glow, 0.05 + 0.05 * glow);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.10 + 0.45 * glow, 0.06 + 0.25 * glow, 0.02);
    fillCircle(cr, c, y, 19, ring);
    cairo_pattern_destroy(ring);
    cairo_pattern_t* cap = cairo_pattern_create_linear(0, y - 13, 0, y + 13);
    cairo_pattern_add_color_stop_rgb(cap, 0, 0.30, 0.29, 0.28);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.06, 0.06, 0.06);
    // The cap of radius 13 covers the ring's inner part, so only the band from 13 to 19 shows the
    // glow.
    fillCircle(cr, c, y, 13, cap);
    cairo_pattern_destroy(cap);
}

void drawPushButton(cairo_t* cr, double top, bool pressed)
{
    // Inset and drop keep the cap height the same in both states, frame height minus 7 (2 × 2 + 3
    // and 2 × 3 + 1). Pressing moves the cap down 1 and narrows it by 2, leaving 3 units of dark
    // base below it instead of 4.
    const double inset = pressed ? 3.0 : 2.0;
    const double drop = pressed ? 1.0 : 3.0;
    roundedRectangle(cr, 1, top + 1, kPushButtonWidth - 2, kPushButtonFrameHeight - 2, 4);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_fill(cr);
    cairo_pattern_t* cap = cairo_pattern_create_linear(0, top, 0, top + kPushButtonFrameHeight);
    cairo_pattern_add_color_stop_rgb(cap, 0, pressed ? 0.55 : 0.88, pressed ? 0.52 : 0.84, pressed ? 0.45 : 0.74);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.45, 0.42, 0.36);
    roundedRectangle(cr, inset, top + inset, kPushButtonWidth - 2 * inset,
                     kPushButtonFrameHeight - 2 * inset - drop, 3);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
}

void drawToggle(cairo_t* cr, double top, bool up)
{
    const double c = kSpareButtonSize / 2.0;
    const double y = top + c;
    // Hex nut.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        // Six corners, 11 units out, at 30° plus multiples of 60°: corners point straight up and
        // down, and flat sides face left and right.
        const double a = std::numbers::pi / 6 + i * std::numbers::pi / 3;
        cairo_line_to(cr, c + 11 * std::cos(a), y + 11 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.62, 0.61, 0.58);
    cairo_fill(cr);
    // A horizontal gradient across the 6-unit lever, brightest just left of centre like a round
    // chrome rod. The same pattern also fills the ball.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(c - 4, 0, c + 4, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.55, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgb(chrome, 0.4, 0.98, 0.98, 0.98);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.40, 0.40, 0.40);
    // The lever ends 17 units above or below the nut centre, and the ball of radius 3.5 extends it
    // to 20.5.
    const double tip = up ? y - 17 : y + 17;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, c, y);
    cairo_line_to(cr, c, tip);
    cairo_set_source(cr, chrome);
    cairo_stroke(cr);
    fillCircle(cr, c, tip, 3.5, chrome);
    cairo_pattern_destroy(chrome);
}
} // namespace

void drawLedPair(cairo_t* cr, LedOrder order)
{
    const bool litAbove = order == LedOrder::litAbove;
    // Frame 0 is the top frame; the order decides which of the two frames is lit.
    drawLed(cr, 0, litAbove);
    drawLed(cr, kLedSize, !litAbove);
}

void drawSpareButtonStrip(cairo_t* cr)
{
    for (int frame = 0; frame < kSpareButtonStripFrames; ++frame)
        drawRoundButton(cr, frame * kSpareButtonSize, frame / double(kSpareButtonStripFrames - 1));
}

void drawSparePushButton(cairo_t* cr)
{
    drawPushButton(cr, 0, false);
    // Frame 0 is released, frame 1 pressed.
    drawPushButton(cr, kPushButtonFrameHeight, true);
}

void drawSpareToggleSwitch(cairo_t* cr)
{
    // Frame 0 shows the lever up, frame 1 down.
    drawToggle(cr, 0, true);
    drawToggle(cr, kSpareButtonSize, false);
}

} // namespace uidesc

/*
 * Implements the shared materials. A seeded xorshift generator feeds the tolex tile and the
 * plate's row shades. Rounded rectangles shape the plate, the grille and the buttons. The text
 * helper places centred lettering from font extents. Functions that clip save and restore around
 * the clip, but line width and source set outside those blocks stay set for the caller.
 */
#include "panelsurfaces.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace uidesc {

// The three shifts scramble the state, and a nonzero state never becomes zero, which is why the
// constructor replaces a zero seed.
double SeededNoise::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state linearly onto the range: UINT32_MAX gives 1, and about half of it
    // gives 0.
    return state / double(UINT32_MAX) * 2.0 - 1.0;
}

// Four quarter arcs run clockwise from the top-right corner. cairo_arc joins each arc to the
// previous one with a straight edge, and closing the path adds the top edge.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    const double half = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -half, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, half);
    cairo_arc(cr, x + radius, y + height - radius, radius, half, 2 * half);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * half, 3 * half);
    cairo_close_path(cr);
}

// Starts a new sub-path so the circle is filled alone, with no line from a current point; the
// pattern is left set as the source.
void fillCircle(cairo_t* cr, double x, double y, double radius, cairo_pattern_t* source)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, source);
    cairo_fill(cr);
}

namespace {
// Tile side in pixels; the blur wraps at the same size, so opposite edges of the tile match.
constexpr int kTolexTile = 48;

uint8_t channel(double value)
{
    // Clamps to 0..1 and rounds to a byte: 0.105 gives 26.775, stored as 27.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// A pebbled tile: white noise, box-blurred with wrap-around so the tile repeats without
// seams. Repeating it every 48 pixels also keeps the PNG small.
cairo_surface_t* tolexTile()
{
    SeededNoise noise(0x70E1u);
    std::vector<double> raw(kTolexTile * kTolexTile);
    for (double& v : raw)
        v = noise.next();
    // Indexes modulo the tile size, so x = -1 reads column 47 and x = 48 reads column 0.
    auto at = [&](int x, int y) { return raw[((y + kTolexTile) % kTolexTile) * kTolexTile + (x + kTolexTile) % kTolexTile]; };
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTolexTile, kTolexTile);
    // Cairo needs a flush before its pixel data is written directly, and a mark-dirty after.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < kTolexTile; ++y)
        for (int x = 0; x < kTolexTile; ++x) {
            double pebble = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    pebble += at(x + dx, y + dy);
            // The 3 × 3 sum of values in [-1, 1] lies in [-9, 9]. So the blurred part spans ±0.09,
            // the fine grain ±0.012, and each channel stays within about 0.10 of its base.
            const double grain = 0.030 * pebble / 3.0 + 0.012 * at(x, y);
            // Writes opaque pixels as native 32-bit words in cairo's ARGB32 layout, red in bits 16
            // to 23; with alpha 0xFF, premultiplication leaves the colours unchanged.
            auto* pixel = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            *pixel = 0xFF000000u | uint32_t(channel(0.105 + grain)) << 16 | uint32_t(channel(0.100 + grain)) << 8 |
                     channel(0.095 + grain);
        }
    cairo_surface_mark_dirty(tile);
    return tile;
}

void selectFace(cairo_t* cr, Lettering face, double size)
{
    if (face == Lettering::logo)
        cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    else
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
} // namespace

void paintTolex(cairo_t* cr, double width, double height)
{
    // A fresh tile is built on each call. The repeating pattern is anchored at the user-space
    // origin, so the pebbling lines up across the whole page.
    cairo_surface_t* tile = tolexTile();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
}

void paintBrushedPlate(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_save(cr);
    roundedRectangle(cr, x, y, width, height, 8);
    cairo_clip(cr);
    // Brushing runs along x: one shade per row, so the rows compress well as PNG.
    SeededNoise noise(0xB125u);
    for (int row = 0; row < static_cast<int>(height); ++row) {
        // Shades darken by 0.03 from top to bottom and each row jitters by up to ±0.018; green and
        // blue are scaled down for a warm cast.
        const double shade = 0.165 + 0.018 * noise.next() - 0.03 * row / height;
        cairo_rectangle(cr, x, y + row, width, 1);
        cairo_set_source_rgb(cr, shade, shade * 0.97, shade * 0.93);
        cairo_fill(cr);
    }
    // Restoring drops the clip before the piping is stroked. The 2-unit line at inset 1 then
    // covers exactly the outer 2 units of the plate.
    cairo_restore(cr);

    // Gold piping with a dark groove inside it.
    cairo_set_line_width(cr, 2.0);
    roundedRectangle(cr, x + 1, y + 1, width - 2, height - 2, 7);
    cairo_set_source_rgb(cr, 0.69, 0.55, 0.24);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    // The groove at inset 3.5 with width 1 covers units 3 to 4, so at 1 pixel per unit it falls on
    // whole pixels.
    roundedRectangle(cr, x + 3.5, y + 3.5, width - 7, height - 7, 5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
}

void paintGrilleCloth(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_save(cr);
    roundedRectangle(cr, x, y, width, height, 10);
    // Keeps the rounded path after clipping so the base colour fills the same shape.
    cairo_clip_preserve(cr);
    cairo_set_source_rgb(cr, 0.47, 0.39, 0.27);
    cairo_fill(cr);
    // Woven threads: dark strands one way, light strands the other, 4 px apart.
    cairo_set_line_width(cr, 1.3);
    // Strands run down and to the right at 45°. Starting them a height to the left of the cloth
    // lets their lower ends reach its left part. All strands share one path and one stroke.
    for (double d = -height; d < width + height; d += 4) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + height, y + height);
    }
    cairo_set_source_rgba(cr, 0.18, 0.13, 0.08, 0.55);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    // This set runs down and to the left, so the starting offsets extend past the right edge for
    // the lower ends to reach the right part.
    for (double d = 0; d < width + 2 * height; d += 4) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d - height, y + height);
    }
    cairo_set_source_rgba(cr, 0.80, 0.70, 0.52, 0.35);
    cairo_stroke(cr);
    // Shade towards the edges, as cloth stretched over a baffle.
    cairo_pattern_t* vignette = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(vignette, 0.2, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 0.8, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.4);
    cairo_rectangle(cr, x, y, width, height);
    cairo_set_source(cr, vignette);
    cairo_fill(cr);
    cairo_pattern_destroy(vignette);
    cairo_restore(cr);

    // Stroked after the restore, without the clip, so half of the 3-unit cream outline lies
    // outside the cloth.
    cairo_set_line_width(cr, 3.0);
    roundedRectangle(cr, x, y, width, height, 10);
    cairo_set_source_rgb(cr, 0.90, 0.86, 0.74);
    cairo_stroke(cr);
}

void drawScrew(cairo_t* cr, double x, double y)
{
    cairo_pattern_t* chrome = cairo_pattern_create_linear(x - 5, y - 5, x + 5, y + 5);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.92, 0.91, 0.88);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.32, 0.31, 0.30);
    fillCircle(cr, x, y, 5, chrome);
    cairo_pattern_destroy(chrome);
    cairo_set_line_width(cr, 1.4);
    // A slot 7 units long, tilted slightly upward to the right across the head of radius 5.
    cairo_move_to(cr, x - 3.5, y + 1.5);
    cairo_line_to(cr, x + 3.5, y - 1.5);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
    cairo_stroke(cr);
}

void drawCentredText(cairo_t* cr, const std::string& text, double x, double baseline, double size, Lettering face,
                     Rgb colour)
{
    cairo_save(cr);
    selectFace(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // extents.width is the ink width and x_bearing the ink's offset from the origin, so this
    // centres the ink. For width 200, bearing 4 and x 445, the origin is at 341 and the ink spans
    // 345 to 545.
    const double left = x - extents.width / 2 - extents.x_bearing;
    if (face == Lettering::logo) {
        // Drop shadow, then gold leaf with a dark outline.
        cairo_move_to(cr, left + size * 0.04, baseline + size * 0.05);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_fill(cr);
        // The gold gradient runs over the band from 0.8 × size above the baseline down to the
        // baseline.
        cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
        cairo_pattern_add_color_stop_rgb(gold, 0, 0.99, 0.91, 0.62);
        cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.83, 0.64, 0.24);
        cairo_pattern_add_color_stop_rgb(gold, 1, 0.60, 0.42, 0.12);
        cairo_move_to(cr, left, baseline);
        cairo_text_path(cr, text.c_str());
        cairo_set_source(cr, gold);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gold);
        // The outline width scales with size but never drops below 1: 1.7 at size 68, 3.3 at size
        // 132.
        cairo_set_line_width(cr, std::max(1.0, size / 40));
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.03, 0.9);
        cairo_stroke(cr);
    } else {
        // Only the caption face uses `colour`; the logo is always gold.
        cairo_move_to(cr, left, baseline);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_show_text(cr, text.c_str());
    }
    // Restores the font, source and line width, so the caller keeps its own.
    cairo_restore(cr);
}

} // namespace uidesc

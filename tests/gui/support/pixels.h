#pragma once
// Reading pixels of rendered images and making test bitmaps.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/lib/ccolor.h"

namespace guitest {

// The pixel at (x, y) of an ARGB32 image, un-premultiplied (exact for opaque pixels).
VSTGUI::CColor pixelAt(cairo_surface_t* image, int x, int y);

// PNG file data of a vertical film strip: `frames` frames of `width` × `frameHeight`
// pixels, frame k filled with colourOf(k).
std::vector<uint8_t> filmStripPNG(int frames, int width, int frameHeight,
                                  const std::function<VSTGUI::CColor(int)>& colourOf);

// PNG file data of a drawing with detail in every pixel: pixel (x, y) has red x, green y
// (both below 256) and blue 255 or 0 like the squares of a chessboard, so a pixel drawn
// anywhere else, or blended with a neighbour, shows.
std::vector<uint8_t> detailedPNG(int width, int height);

// The colour scheme of the test knob strips: even frames are red with green 4k, odd frames
// blue with green 4k, so a neighbouring frame's colour shows up in a channel that the
// frame itself never uses.
VSTGUI::CColor stripFrameColour(int frame);

} // namespace guitest

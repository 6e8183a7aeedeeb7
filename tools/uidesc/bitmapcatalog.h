#pragma once
// The editor's bitmaps: each one a name, a size in pixels and a cairo drawing. Every
// drawing is deterministic (no clock, no randomness but seeded generators), so the same
// build always embeds the same PNG bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using cairo_t = struct _cairo;

namespace uidesc {

struct BitmapArt
{
    std::string name;
    int width;
    int height;
    // Draws onto a transparent ARGB32 surface of width × height units, in user space: at a
    // higher resolution the context is scaled and every path, edge and letter is drawn at
    // that resolution.
    std::function<void(cairo_t*)> draw;
};

struct ArtOptions
{
    std::string versionText; // shown on the about page, e.g. "0.0.3.0"
};

// Every bitmap the description names, in the order of its bitmap list.
std::vector<BitmapArt> productBitmaps(const ArtOptions& options);

// The drawing as PNG file data, at `pixelsPerUnit` pixels per unit of its size (1: width ×
// height pixels); empty when cairo fails.
std::vector<uint8_t> renderPNG(const BitmapArt& art, int pixelsPerUnit = 1);

} // namespace uidesc

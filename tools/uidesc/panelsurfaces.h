#pragma once
// The amplifier's materials and lettering, shared by the page art: black tolex, brushed
// dark steel, wheat grille cloth with cream piping, chrome screws and the gold logo.
// Textures come from a seeded generator, so every run draws the same pixels.

#include <cstdint>
#include <string>

using cairo_t = struct _cairo;
using cairo_pattern_t = struct _cairo_pattern;

namespace uidesc {

struct Rgb
{
    double r, g, b;
};

// xorshift32: a fixed sequence per seed, the same on every machine.
class SeededNoise
{
public:
    explicit SeededNoise(uint32_t seed) : state(seed ? seed : 1u) {}
    // Uniform in [-1, 1].
    double next();

private:
    uint32_t state;
};

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
void fillCircle(cairo_t* cr, double x, double y, double radius, cairo_pattern_t* source);

void paintTolex(cairo_t* cr, double width, double height);
void paintBrushedPlate(cairo_t* cr, double x, double y, double width, double height);
void paintGrilleCloth(cairo_t* cr, double x, double y, double width, double height);
void drawScrew(cairo_t* cr, double x, double y);

enum class Lettering { logo, caption };
// Text centred on x with its baseline at y: the logo face (bold italic serif in gold) or
// the caption face (bold sans) in the given colour.
void drawCentredText(cairo_t* cr, const std::string& text, double x, double baseline, double size,
                     Lettering face, Rgb colour = {0.93, 0.89, 0.78});

} // namespace uidesc

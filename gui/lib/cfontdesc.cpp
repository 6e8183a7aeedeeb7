/*
 * Holds a font's name, size and style, and builds a pango description from them on first use,
 * freeing it whenever a setting changes so the next getPangoFont builds it again. The built-in
 * fonts live together in one object reached through a function-local static; each takes an extra
 * reference at construction, and releaseBuiltInFontCaches frees only their pango descriptions,
 * never the fonts.
 */
#include "gui/lib/cfontdesc.h"

#include <pango/pango.h>

#include <array>

#include "gui/lib/nodestructor.h"

namespace VSTGUI {

CFontDesc::CFontDesc(const UTF8String& name_, CCoord size_, int32_t style_) : name(name_), size(size_), style(style_) {}

// The copy starts without a pango description and builds its own, so each object frees only what
// it made.
CFontDesc::CFontDesc(const CFontDesc& other) : CBaseObject(), name(other.name), size(other.size), style(other.style) {}

CFontDesc::~CFontDesc()
{
    dropPangoFont();
}

void CFontDesc::setName(const UTF8String& newName)
{
    name = newName;
    dropPangoFont();
}

void CFontDesc::setSize(CCoord newSize)
{
    size = newSize;
    dropPangoFont();
}

void CFontDesc::setStyle(int32_t newStyle)
{
    style = newStyle;
    dropPangoFont();
}

bool CFontDesc::operator==(const CFontDesc& other) const
{
    // The cached description plays no part in equality.
    return name == other.name && size == other.size && style == other.style;
}

void CFontDesc::dropPangoFont()
{
    if (pangoFont)
        pango_font_description_free(pangoFont);
    pangoFont = nullptr;
}

PangoFontDescription* CFontDesc::getPangoFont() const
{
    if (!pangoFont) {
        pangoFont = pango_font_description_new();
        // An empty name falls back to Arial; a size of 0 or less falls back to 12 pixels.
        pango_font_description_set_family(pangoFont, name.empty() ? "Arial" : name.get());
        // Sizes are pixels of the unscaled view, as on the other platforms of this API.
        pango_font_description_set_absolute_size(pangoFont, (size > 0 ? size : 12.) * PANGO_SCALE);
        // Only the bold and italic bits affect the description.
        pango_font_description_set_weight(pangoFont, (style & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(pangoFont, (style & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    }
    return pangoFont;
}

namespace {
// Built-in fonts hold one reference that is never given back, so no forget() can free them.
struct BuiltInFonts
{
    CFontDesc system{"Arial", 12};
    CFontDesc veryBig{"Arial", 18};
    CFontDesc big{"Arial", 14};
    CFontDesc normal{"Arial", 12};
    CFontDesc small{"Arial", 11};
    CFontDesc smaller{"Arial", 10};
    CFontDesc verySmall{"Arial", 9};
    CFontDesc symbol{"Symbol", 12};

    BuiltInFonts()
    {
        for (CFontDesc* font : all())
            font->remember();
    }
    std::array<CFontDesc*, 8> all() { return {&system, &veryBig, &big, &normal, &small, &smaller, &verySmall, &symbol}; }
};

BuiltInFonts& builtInFonts()
{
    // Reached through a function so the constants below, set during static initialisation, find
    // the fonts built whatever the order of initialisation across files.
    static NoDestructor<BuiltInFonts> fonts;
    return fonts.get();
}
} // namespace

void releaseBuiltInFontCaches()
{
    for (CFontDesc* font : builtInFonts().all())
        font->dropPangoFont();
}

const CFontRef kSystemFont = &builtInFonts().system;
const CFontRef kNormalFontVeryBig = &builtInFonts().veryBig;
const CFontRef kNormalFontBig = &builtInFonts().big;
const CFontRef kNormalFont = &builtInFonts().normal;
const CFontRef kNormalFontSmall = &builtInFonts().small;
const CFontRef kNormalFontSmaller = &builtInFonts().smaller;
const CFontRef kNormalFontVerySmall = &builtInFonts().verySmall;
const CFontRef kSymbolFont = &builtInFonts().symbol;

} // namespace VSTGUI

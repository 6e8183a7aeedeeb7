#pragma once
// Text measurement and drawing through pango. Layouts are made in a context of their own,
// with hinting and hinted metrics off and glyph positions not rounded, so a text has the
// same width and glyph positions at every view scale: the draw context's transform scales
// the outlines, never the layout.
//
// Threading: UI thread only.

#include <string_view>

#include "gui/lib/cpoint.h"

using cairo_t = struct _cairo;

namespace VSTGUI {

class CFontDesc;

struct TextMetrics
{
    double width = 0;   // advance width of the whole text
    double ascent = 0;  // baseline to the top of the line
    double descent = 0; // baseline to the bottom of the line
};

class TextLayout
{
public:
    static TextMetrics measure(const CFontDesc& font, std::string_view text);
    // Draws `text` in the current source colour with the left end of its baseline at
    // `baselineLeft` in cr's user space.
    static void draw(cairo_t* cr, const CFontDesc& font, std::string_view text, const CPoint& baselineLeft);
    // Frees the font map, the context and the cached layouts (they come back on next use).
    static void releaseSharedContext();
    // Keeps pango (and the libraries it loaded) in the process for good. Pango registers its
    // types with GObject, which never forgets a type: were a host to unload this module and
    // pango with it, then load the module again, GObject would look up type names in memory
    // that is gone. Called when the GUI layer starts (VSTGUI::init).
    static void keepLibrariesLoaded();
};

} // namespace VSTGUI

/*
 * Measures and draws text through one pango context, created on first use and shared by all
 * callers, which caches a layout per font and text. Measure and draw both go through layoutFor, so
 * a label measured and then drawn is shaped once. releaseSharedContext deletes the context, and
 * the next call builds a fresh one.
 */
#include "gui/lib/platform/textlayout.h"

#include <dlfcn.h>
#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

#include "gui/lib/cfontdesc.h"

namespace VSTGUI {

namespace {

// Views draw the same few labels again and again; keeping their layouts saves the shaping.
constexpr std::size_t kLayoutCacheLimit = 512;

class SharedTextContext
{
public:
    SharedTextContext()
    {
        fontMap = pango_cairo_font_map_new();
        context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~SharedTextContext()
    {
        clearLayouts();
        g_object_unref(context);
        g_object_unref(fontMap);
    }
    SharedTextContext(const SharedTextContext&) = delete;
    SharedTextContext& operator=(const SharedTextContext&) = delete;

    PangoLayout* layoutFor(const CFontDesc& font, std::string_view text)
    {
        // Name, size, style and text are joined with 0x1F separators so each field ends at a known
        // point; an equal key means the same font and the same text.
        std::string key = font.getName().getString();
        key += '\x1f';
        key += std::to_string(font.getSize());
        key += '\x1f';
        key += std::to_string(font.getStyle());
        key += '\x1f';
        key += text;
        if (auto found = layouts.find(key); found != layouts.end())
            return found->second;
        // At 512 layouts the whole cache is dropped instead of evicting one entry, so a pointer
        // returned earlier is only good until the next layoutFor call.
        if (layouts.size() >= kLayoutCacheLimit)
            clearLayouts();
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font.getPangoFont());
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        // Single-paragraph mode keeps newlines in the text on one line instead of starting new
        // lines.
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        layouts.emplace(std::move(key), layout);
        return layout;
    }

private:
    void clearLayouts()
    {
        for (auto& entry : layouts)
            g_object_unref(entry.second);
        layouts.clear();
    }

    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::unordered_map<std::string, PangoLayout*> layouts;
};

SharedTextContext*& sharedContextSlot()
{
    // A plain pointer rather than a static object, so releaseSharedContext can free it and
    // sharedContext can create it again.
    static SharedTextContext* shared = nullptr;
    return shared;
}

SharedTextContext& sharedContext()
{
    SharedTextContext*& shared = sharedContextSlot();
    if (!shared)
        shared = new SharedTextContext;
    return *shared;
}

TextMetrics metricsOf(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    TextMetrics metrics;
    metrics.width = static_cast<double>(logical.width) / PANGO_SCALE;
    // Pango units are 1/1024 of a pixel, and the ascent runs from the logical top down to the
    // baseline: a baseline at 12288 with a logical box at y 0 and height 15360 gives an ascent of
    // 12 and a descent of 3.
    metrics.ascent = static_cast<double>(pango_layout_get_baseline(layout) - logical.y) / PANGO_SCALE;
    metrics.descent = static_cast<double>(logical.height) / PANGO_SCALE - metrics.ascent;
    return metrics;
}

} // namespace

void TextLayout::keepLibrariesLoaded()
{
    // Already loaded as this module's dependency: RTLD_NOLOAD only marks it (and so what it
    // depends on) never to be unloaded.
    static const bool pinned =
        dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
    (void)pinned;
}

TextMetrics TextLayout::measure(const CFontDesc& font, std::string_view text)
{
    return metricsOf(sharedContext().layoutFor(font, text));
}

void TextLayout::draw(cairo_t* cr, const CFontDesc& font, std::string_view text, const CPoint& baselineLeft)
{
    PangoLayout* layout = sharedContext().layoutFor(font, text);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    // Pango draws from the layout's top-left corner, so the pen moves up by the baseline offset: a
    // baseline point at y 30 with a baseline of 12 starts drawing at y 18.
    cairo_move_to(cr, baselineLeft.x, baselineLeft.y - baseline);
    pango_cairo_show_layout(cr, layout);
}

void TextLayout::releaseSharedContext()
{
    SharedTextContext*& shared = sharedContextSlot();
    delete shared;
    shared = nullptr;
}

} // namespace VSTGUI

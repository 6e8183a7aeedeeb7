// Redraw cost of an editor-sized frame: 890 × 525 pixels with about sixty controls
// (knobs with labels and value fields, switches, menus, a segment button, a text button)
// on a bitmap background, drawn in full at 100 % and 150 %, and the idle tick that finds
// nothing to draw.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/conoffbutton.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/csegmentbutton.h"
#include "gui/lib/controls/ctextbutton.h"
#include "gui/lib/controls/ctextedit.h"
#include "gui/platform/headless/headlessframe.h"

using namespace VSTGUI;

namespace {

// PNG data of an image drawn by `paint` (cairo user space = pixels).
template <typename Paint>
std::vector<uint8_t> pngOf(int width, int height, Paint paint)
{
    // Paints into an ARGB32 image surface of the requested size and returns it encoded as PNG
    // bytes. The drawing context is destroyed once `paint` returns, and the surface is released
    // only after encoding, so the caller gets just the bytes and no cairo object outlives the
    // call.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    // Cairo hands the encoded file over in chunks, in order. The callback appends each chunk to
    // the vector passed as the closure, so the vector ends up holding the whole PNG. Returning
    // success lets the stream continue.
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(image);
    return png;
}

SharedPointer<CBitmap> bitmapOf(const std::vector<uint8_t>& png)
{
    // The shared pointer takes over the bitmap that is decoded from the PNG bytes here.
    return owned(CBitmap::createFromPNGData(png.data(), png.size()));
}

// A 63-frame knob strip: a dark disc with a pointer at the frame's angle.
SharedPointer<CBitmap> knobStrip()
{
    // The strip is 64 pixels wide and 63 frames of 64 pixels tall (4032 in all). Frame k is
    // centred at y = 64k + 32, which is the layout the knobs below expect (63 frames of height
    // 64).
    return bitmapOf(pngOf(64, 64 * 63, [](cairo_t* cr) {
        for (int k = 0; k < 63; ++k) {
            const double cy = 64 * k + 32;
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.17);
            cairo_arc(cr, 32, cy, 28, 0, 6.283);
            cairo_fill(cr);
            // The pointer sweeps about 4.712 rad (270 degrees), starting at 2.356 rad. Cairo's y
            // axis points down, so frame 31 gets 2.356 + 2.356 = 4.712 rad, a pointer straight up,
            // and frame 62 ends at about 7.07 rad.
            const double angle = 2.356 + 4.712 * k / 62.;
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, 32, cy);
            cairo_line_to(cr, 32 + 24 * std::cos(angle), cy + 24 * std::sin(angle));
            cairo_stroke(cr);
        }
    }));
}

SharedPointer<CBitmap> background()
{
    // Same size as the page view it fills (890 × 504): a vertical gradient, lighter at the top.
    return bitmapOf(pngOf(890, 504, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 504);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.22, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.07, 0.06);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }));
}

SharedPointer<CBitmap> switchStrip()
{
    // Two 16 × 16 frames stacked vertically, a dark red above a bright red, one for each state of
    // the on/off buttons.
    return bitmapOf(pngOf(16, 32, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.3, 0, 0);
        cairo_rectangle(cr, 0, 0, 16, 16);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 16, 16, 16);
        cairo_fill(cr);
    }));
}

class EditorLikeFrame
{
public:
    explicit EditorLikeFrame(double scale)
    {
        // The frame's own size is scaled, and the transform scales its contents, so every view
        // below is laid out in unscaled 890 × 525 coordinates at either scale.
        frame = new CFrame(CRect(0, 0, 890 * scale, 525 * scale), nullptr);
        frame->open(nullptr, PlatformType::kHeadless);
        frame->setTransform(CGraphicsTransform().scale(scale, scale));
        auto knobs = knobStrip();
        auto switches = switchStrip();
        auto* page = new CViewContainer(CRect(0, 0, 890, 504));
        page->setBackground(background());
        // Counts two per knob group (knob and value field, not the label) and two per button/menu
        // pair. 24 × 2 + 8 × 2 = 64, and two more are added at the end.
        int controls = 0;
        // Three rows of eight knob groups: label, knob and value field.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 8; ++column) {
                // Groups are 85 × 96 pixels on a 105 × 110 grid. Column 7 spans x 755 to 840, and
                // row 2 spans y 235 to 331.
                auto* group = new CViewContainer(CRect(20 + column * 105, 15 + row * 110, 105 + column * 105, 111 + row * 110));
                group->setTransparency(true);
                auto* label = new CTextLabel(CRect(5, 2, 80, 17), "Stage " + std::to_string(column + 1) + " Gain");
                label->setTransparency(true);
                label->setStyle(CParamDisplay::kNoFrame);
                label->setFont(kNormalFontSmall);
                group->addView(label);
                auto* knob = new CAnimKnob(CRect(10, 13, 74, 77), nullptr, column, 63, 64, knobs);
                // Values run from 0 to 1 across the columns, so each column shows a different
                // frame of the strip.
                knob->setValue(static_cast<float>(column) / 7.f);
                group->addView(knob);
                auto* field = new CTextEdit(CRect(12, 79, 73, 94), nullptr, column, "1234.56");
                field->setFont(kNormalFontSmall);
                field->setStyle(CParamDisplay::kNoFrame);
                field->setBackColor(kGreyCColor);
                group->addView(field);
                page->addView(group);
                controls += 2;
            }
        for (int i = 0; i < 8; ++i) {
            auto* button = new COnOffButton(CRect(40 + i * 100, 350, 56 + i * 100, 366), nullptr, 100 + i, switches);
            button->setValue(static_cast<float>(i % 2));
            page->addView(button);
            auto* menu = new COptionMenu(CRect(40 + i * 100, 385, 100 + i * 100, 405), nullptr, 200 + i);
            for (const char* entry : {"65%", "75%", "85%", "Normal", "125%", "150%"})
                menu->addEntry(entry);
            // Index 3 selects "Normal".
            menu->setValue(3);
            menu->setBackColor(kWhiteCColor);
            menu->setFontColor(kBlackCColor);
            page->addView(menu);
            controls += 2;
        }
        auto* write = new CTextButton(CRect(385, 440, 465, 460), nullptr, 300, "Write Preset", CTextButton::kOnOffStyle);
        page->addView(write);
        auto* editor = new CViewContainer(CRect(0, 0, 890, 525));
        editor->setBackgroundColor(kGreyCColor);
        editor->addView(page);
        // Sits in the 20-pixel band under the page (y 505 to 525). With 12 segments, the maximum
        // of 11 covers indices 0 to 11.
        auto* segments = new CSegmentButton(CRect(0, 505, 890, 525), nullptr, 39);
        for (const char* name : {"MainL", "MainR", "Stage1L", "Stage1R", "Stage2L", "Stage2R", "PowerAmpL", "PowerAmpR",
                                 "CabL", "CabR", "Options", "About"})
            segments->addSegment({name, nullptr, nullptr, nullptr, nullptr});
        segments->setMax(11);
        editor->addView(segments);
        frame->addView(editor);
        // The two extra controls are the write button and the segment button: 64 + 2 = 66.
        controlCount = controls + 2;
        platform = HeadlessFrame::of(frame);
        // One full draw at construction, so every benchmark starts from a frame that has already
        // been painted once. Setting the environment variable saves that image to inspect the
        // layout.
        platform->snapshot();
        if (const char* path = std::getenv("GUI_BENCH_SNAPSHOT"))
            platform->writePNG(path);
    }
    // Releasing the frame also releases the views it holds.
    ~EditorLikeFrame() { frame->forget(); }

    // Walks the view tree depth-first with an explicit stack. The count includes the frame itself
    // and every container and leaf under it.
    std::size_t viewCount() const
    {
        std::size_t count = 0;
        std::vector<CView*> open{frame};
        while (!open.empty()) {
            CView* view = open.back();
            open.pop_back();
            ++count;
            if (CViewContainer* container = view->asViewContainer())
                for (uint32_t i = 0; i < container->getNbViews(); ++i)
                    open.push_back(container->getView(i));
        }
        return count;
    }

    CFrame* frame;
    HeadlessFrame* platform;
    int controlCount = 0;
};

void BM_FullRedraw(benchmark::State& state)
{
    // Arguments 100 and 150 give scales 1.0 and 1.5.
    const double scale = static_cast<double>(state.range(0)) / 100.;
    EditorLikeFrame editor(scale);
    for (auto _ : state) {
        // Marking the whole frame dirty makes each snapshot repaint every view, not just the ones
        // that changed.
        editor.frame->invalid();
        benchmark::DoNotOptimize(editor.platform->snapshot());
    }
    state.counters["controls"] = editor.controlCount;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRedraw)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_IdleTickNothingChanged(benchmark::State& state)
{
    EditorLikeFrame editor(1.0);
    // Nothing changes between ticks, so the drawn-rectangle count must stay put. If it moves, the
    // run is reported as an error rather than as a timing.
    const uint64_t drawnBefore = editor.platform->drawnRectangleCount();
    for (auto _ : state)
        editor.frame->idle();
    state.counters["views"] = static_cast<double>(editor.viewCount());
    if (editor.platform->drawnRectangleCount() != drawnBefore)
        state.SkipWithError("an idle tick without changes drew something");
    state.counters["rectangles drawn"] = static_cast<double>(editor.platform->drawnRectangleCount() - drawnBefore);
}
BENCHMARK(BM_IdleTickNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_IdleTickOneKnobMoved(benchmark::State& state)
{
    EditorLikeFrame editor(1.5);
    // The knob of the first group.
    auto* page = editor.frame->getView(0)->asViewContainer()->getView(0)->asViewContainer();
    auto* knob = dynamic_cast<CAnimKnob*>(page->getView(0)->asViewContainer()->getView(1));
    float value = 0.f;
    for (auto _ : state) {
        // Steps by 0.05 and wraps to 0 once the value passes 0.9, giving about twenty values. Each
        // value differs from the last, so every idle tick has the knob to redraw.
        value = value > 0.9f ? 0.f : value + 0.05f;
        knob->setValue(value);
        editor.frame->idle();
    }
}
BENCHMARK(BM_IdleTickOneKnobMoved)->Unit(benchmark::kMicrosecond);

} // namespace

#pragma once
// The shipped editor as a window shows it, for tests that read its pixels back: the page
// selector's places and colours at 100 %, and a PNG read as 0xRRGGBB pixels.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace editortest {

inline constexpr int kPageCount = 12;
inline constexpr uint32_t kChosenTab = 0x646464;  // the page selector's chosen segment
inline constexpr uint32_t kOtherTab = 0xc8c8c8;

// Page tab k of the selector along the editor's bottom edge, at 100 %.
inline int tabCentreX(int k)
{
    return (2 * k + 1) * 890 / (2 * kPageCount);
}
inline constexpr int kTabY = 515;
inline constexpr int kTabColourY = 508;  // above the tab labels

// A PNG read back as 0xRRGGBB pixels.
struct Image
{
    explicit Image(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    uint32_t at(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
    }
    cairo_surface_t* surface;
};

inline int differingPixels(const Image& a, const Image& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += a.at(x, y) != b.at(x, y);
    return count;
}

} // namespace editortest

#pragma once
// A bitmap decoded from PNG data: from a named module resource or from memory. A bitmap
// whose data is missing or unreadable exists but has no image (width and height 0), so
// views that use it are still built and simply draw nothing.
//
// A bitmap may also carry a drawing of itself at twice the resolution, for screens and
// editor scales above 1: width and height are those of the ordinary drawing, and wherever
// the bitmap is drawn at a scale above 1 the finer drawing is sampled instead, so that it
// shows its own detail rather than an enlargement. Both come from the module's resources
// when the bitmap does: "Knobs.png" has its finer drawing in "Knobs@2x.png"
// (highResolutionResourceName).

#include <cstddef>
#include <string>
#include <string_view>

#include "gui/lib/cpoint.h"
#include "gui/lib/crect.h"
#include "gui/lib/cresourcedescription.h"
#include "gui/lib/vstguibase.h"

using cairo_surface_t = struct _cairo_surface;

namespace VSTGUI {

class CDrawContext;

class CBitmap : public CBaseObject
{
public:
    // The PNG module resource of that name (names match ignoring case).
    explicit CBitmap(const CResourceDescription& description);
    // A transparent bitmap of the given size.
    CBitmap(CCoord width, CCoord height);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A new bitmap (one reference, the caller's) from PNG file data in memory.
    static CBitmap* createFromPNGData(const void* data, std::size_t size);

    // Pixels of the finer drawing per pixel of the ordinary one, in each direction.
    static constexpr int kHighResolutionFactor = 2;
    // The name of the module resource that holds the double-resolution drawing of the bitmap
    // named `name` (with or without ".png"): "Knobs.png" and "Knobs" give "Knobs@2x.png".
    static std::string highResolutionResourceName(std::string_view name);
    // Takes the double-resolution drawing from the module resource highResolutionResourceName
    // (`name`). False, and nothing changes, when there is none, when it does not decode, or
    // when it is not exactly twice the ordinary drawing's size.
    bool loadHighResolutionResource(std::string_view name);
    // From PNG data in memory, with the same checks.
    bool addHighResolutionPNGData(const void* data, std::size_t size);
    bool hasHighResolution() const { return highResolutionSurface != nullptr; }

    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isLoaded() const { return surface != nullptr; }
    const CResourceDescription& getResourceDescription() const { return resourceDescription; }

    // Draws the part of the bitmap that starts at `offset` into `rect`, at the context's
    // current transform. Pixels outside that part never reach the output, at any scale.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);

    cairo_surface_t* getSurface() const { return surface; }
    // The drawing to sample at `deviceScale` device pixels per pixel of the bitmap, with the
    // number of its pixels per pixel of the bitmap (1 or 2).
    cairo_surface_t* surfaceForScale(double deviceScale, double& pixelsPerUnit) const;

private:
    CBitmap() = default;
    static cairo_surface_t* decodePNG(const void* data, std::size_t size);

    CResourceDescription resourceDescription;
    cairo_surface_t* surface = nullptr;
    cairo_surface_t* highResolutionSurface = nullptr;  // twice the size of `surface`, or none
};

} // namespace VSTGUI

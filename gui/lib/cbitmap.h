#pragma once
// A bitmap decoded from PNG data: from a named module resource or from memory. A bitmap
// whose data is missing or unreadable exists but has no image (width and height 0), so
// views that use it are still built and simply draw nothing.

#include <cstddef>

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

    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isLoaded() const { return surface != nullptr; }
    const CResourceDescription& getResourceDescription() const { return resourceDescription; }

    // Draws the part of the bitmap that starts at `offset` into `rect`, at the context's
    // current transform. Pixels outside that part never reach the output, at any scale.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);

    cairo_surface_t* getSurface() const { return surface; }

private:
    CBitmap() = default;
    void loadPNG(const void* data, std::size_t size);

    CResourceDescription resourceDescription;
    cairo_surface_t* surface = nullptr;
};

} // namespace VSTGUI

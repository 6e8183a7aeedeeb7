#pragma once
// Controls that draw one frame of a vertical film strip: the height of one frame and the
// number of frames.

#include <cstdint>

#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class IMultiBitmapControl
{
public:
    virtual ~IMultiBitmapControl() = default;
    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    virtual int32_t getNumSubPixmaps() const { return subPixmaps; }

protected:
    // Frames of the view's height, as many as the bitmap holds.
    void computeFramesFrom(CCoord bitmapHeight, CCoord viewHeight)
    {
        heightOfOneImage = viewHeight;
        subPixmaps = viewHeight > 0 ? static_cast<int32_t>(bitmapHeight / viewHeight) : 0;
    }

    CCoord heightOfOneImage = 0;
    int32_t subPixmaps = 0;
};

} // namespace VSTGUI

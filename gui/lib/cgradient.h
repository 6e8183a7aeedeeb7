/*
 * Keeps a gradient's colour stops in a multimap keyed by position, so stops stay sorted by
 * position and two stops may share one position. The create helpers return new heap objects;
 * addColorStop adds a stop and never replaces one.
 */
#pragma once
// A colour gradient: colour stops at positions from 0 to 1.

#include <map>

#include "gui/lib/ccolor.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class CGradient : public CBaseObject
{
public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
    static CGradient* create(double start1, double start2, const CColor& color1, const CColor& color2)
    {
        return new CGradient({{start1, color1}, {start2, color2}});
    }

    explicit CGradient(ColorStopMap stops = {}) : colorStops(std::move(stops)) {}

    void addColorStop(double start, const CColor& color) { colorStops.emplace(start, color); }
    const ColorStopMap& getColorStops() const { return colorStops; }

private:
    ColorStopMap colorStops;
};

} // namespace VSTGUI

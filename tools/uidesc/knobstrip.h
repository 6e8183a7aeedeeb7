#pragma once
// The knob film strip "Knobs": 63 frames of 64 × 64 stacked vertically. Frame k shows the
// pointer at 135° + 270° × k / 62, angles in screen coordinates (clockwise from the
// 3 o'clock direction, y pointing down): frame 0 points to 7:30, frame 31 straight up,
// frame 62 to 4:30, matching the knobs' "angle-start" 135 and "angle-range" 270.

using cairo_t = struct _cairo;

namespace uidesc {

inline constexpr int kKnobFrameSize = 64;
inline constexpr int kKnobFrameCount = 63;
inline constexpr double kKnobStartDegrees = 135.0;
inline constexpr double kKnobRangeDegrees = 270.0;

void drawKnobStrip(cairo_t* cr);

} // namespace uidesc

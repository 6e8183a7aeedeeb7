#pragma once
// Where a frame of a vertical film strip starts: a pixel row snapped down to the top of
// the frame it falls in.

namespace VSTGUI {

// `row` (already floored) snapped to a multiple of the whole-pixel frame height, as the
// integer remainder would snap it. A frame height under one pixel cannot snap, so the row
// stays; a row that is not a finite number gives 0 (the first frame). Works in doubles, so
// no row is too large to snap.
double snapToFrameTop(double row, double frameHeight);

}  // namespace VSTGUI

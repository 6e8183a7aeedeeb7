#pragma once
// Small switch art: the on/off LED pairs "Red" and "Red_Invert", and three spare pieces
// (an illuminated push-button strip, a push button and a bat-lever toggle) that the
// description carries for designers but no view shows.

using cairo_t = struct _cairo;

namespace uidesc {

inline constexpr int kLedSize = 16;
enum class LedOrder { dimAbove, litAbove };
// Two 16 × 16 frames stacked: "Red" shows the dim LED above (value 0) and the lit one
// below (value 1); "Red_Invert" swaps them for a switch whose list starts with "ON".
void drawLedPair(cairo_t* cr, LedOrder order);

inline constexpr int kSpareButtonSize = 42;
inline constexpr int kSpareButtonStripFrames = 80;
inline constexpr int kPushButtonWidth = 25;
inline constexpr int kPushButtonFrameHeight = 35;

// 80 frames of 42 × 42: a round button whose amber ring brightens frame by frame.
void drawSpareButtonStrip(cairo_t* cr);
// Two frames of 25 × 35: released above, pressed below.
void drawSparePushButton(cairo_t* cr);
// Two frames of 42 × 42: lever up above, lever down below.
void drawSpareToggleSwitch(cairo_t* cr);

} // namespace uidesc

/*
 * Draws the extended meter. Each draw clamps the value, lets it fall from the held old value by at
 * most the decrease step, and runs the result through the detector. It then paints either whole
 * LEDs from the on and off bitmaps or one frame of the film strip. The held level lives in the
 * control's old value, so setDirty is cut down to the view flag.
 */
#include "PluginKernel/cvumeterex.h"

#include <algorithm>
#include <cmath>

#include "PluginKernel/filmstripoffset.h"
#include "gui/lib/cbitmap.h"

namespace VSTGUI {

CVuMeterEx::CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t ledCount,
                       bool invertedBar, bool analog, int32_t meterStyle)
    : CVuMeter(size, onBitmap, offBitmap, ledCount, meterStyle),
      inverted(invertedBar),
      analogMeter(analog) {}

void CVuMeterEx::setDirty(bool state) { CView::setDirty(state); }

float CVuMeterEx::detectedLevel() {
  // Example: value 0.2, old value 0.8 and decrease step 0.1 give 0.7, while a rising value passes
  // through at once.
  const float held = std::max(value, getOldValue() - decreaseValue);
  setOldValue(held);
  return detector.process(held);
}

CCoord CVuMeterEx::ledPixels(CCoord length, float fraction) const {
  // A meter without LEDs lights none (and divides by nothing).
  if (ledCount <= 0) return 0;
  const float leds = static_cast<float>(ledCount);
  // Example: with 10 LEDs, fraction 0.34 rounds to 3 LEDs, which is 0.3; on a 200-pixel bitmap
  // that is 60 pixels.
  const double snapped = std::trunc(leds * fraction + 0.5f) / leds;
  const double pixels = std::trunc(length * snapped + 0.5);
  return pixels < 1 ? 0 : pixels;
}

void CVuMeterEx::draw(CDrawContext* context) {
  CBitmap* onBitmap = getBackground();
  if (!onBitmap) return;
  if (analogMeter)
    drawFilmstrip(context);
  else
    drawLeds(context, onBitmap);
  setDirty(false);
}

void CVuMeterEx::drawLeds(CDrawContext* context, CBitmap* onBitmap) {
  CRect on(rectOn);
  CRect off(rectOff);
  CPoint onOffset;
  CPoint offOffset;
  bounceValue();
  // Two LEDs make an on/off lamp without ballistics.
  const float level = ledCount == 2 ? (value < 0.5f ? 0.f : 1.f) : detectedLevel();

  if (style & kHorizontal) {
    const CCoord width = onBitmap->getWidth();
    if (!inverted) {
      // The lit part runs from the left: the on rectangle ends at p, and the off rectangle and its
      // bitmap offset start at p.
      const CCoord p = ledPixels(width, getMin() + level);
      offOffset.x = p;
      off.left += p;
      on.right = on.left + p;
    } else {
      const CCoord p = ledPixels(width, getMax() - level);
      onOffset.x = p;
      on.left += p;
      off.right = off.left + p;
    }
  } else {
    const CCoord height = onBitmap->getHeight();
    if (!inverted) {
      // The bar grows upward: p is the unlit part at the top.
      const CCoord p = ledPixels(height, getMax() - level);
      onOffset.y = p;
      off.bottom = off.top + p;
      on.top += p;
    } else {
      // The bar grows downward from the top.
      const CCoord p = ledPixels(height, level);
      offOffset.y = p;
      on.bottom = on.top + p;
      off.top += p;
    }
  }
  if (offBitmap) offBitmap->draw(context, off, offOffset);
  onBitmap->draw(context, on, onOffset);
}

void CVuMeterEx::drawFilmstrip(CDrawContext* context) {
  CBitmap* strip = getDrawBackground();
  if (!strip) return;
  bounceValue();
  const float input = value;
  const float level = detectedLevel();
  CPoint offset;
  // A negative input, or a frame height of zero or less, leaves the offset at the first frame.
  if (input >= 0.f && frameHeight > 0) {
    double h = level;
    if (inverted) {
      const double z = zeroFrame / filmstripFrames;
      h = z - level * z;
    }
    // Example with the defaults, inverted, level 0: z is 52 / 80 = 0.65, and the row floor(79 × 65
    // × 0.65) = 3337 snaps down to 3315, which is frame 51.
    offset.y = snapToFrameTop(std::floor((filmstripFrames - 1) * frameHeight * h), frameHeight);
  }
  strip->draw(context, getViewSize(), offset);
}

}  // namespace VSTGUI

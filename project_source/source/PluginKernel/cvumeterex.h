#pragma once
// The extended meter: shows its value through an envelope detector (MeterDetector), either
// as a bar of whole LEDs (the library's on and off bitmaps, growing from either end) or as
// an analog meter drawn from a vertical film strip of pointer images (analogMeter).
//
// The detector runs once per draw; the editor's refresh timer sets and redraws meters every
// 50 ms, so the factory sets the detector up for 20 updates per second, and any other redraw
// advances the envelope by one more step. Before detection the shown value falls by at most
// the decrease step per draw: the held value is kept as the old value, and the meter stays
// dirty while it decays.
//
// Threading: UI thread only.

#include "PluginKernel/meterdetector.h"
#include "gui/lib/controls/cvumeter.h"

namespace VSTGUI {

class CVuMeterEx : public CVuMeter {
 public:
  CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t ledCount,
             bool inverted, bool analogMeter, int32_t style = kVertical);

  void draw(CDrawContext* context) override;
  // Only the view's flag. The control's form would set the old value to the value, both
  // at the end of a draw and in every redraw request (invalid), and so throw away the held
  // value that the decrease step keeps there: a falling level would drop at once.
  void setDirty(bool state = true) override;

  bool inverted;                  // LEDs grow from the other end; the film strip runs the other way
  bool analogMeter;               // film strip instead of LEDs
  double zeroFrame = 52.0;        // where an inverted film strip rests at level 0
  double frameHeight = 65.0;      // pixels of one film-strip frame
  double filmstripFrames = 80.0;  // frames in the film strip
  MeterDetector detector;

 protected:
  // The value held against the decrease step, through the detector.
  float detectedLevel();
  void drawLeds(CDrawContext* context, CBitmap* onBitmap);
  void drawFilmstrip(CDrawContext* context);
  // Pixels of a bar of `length` for the fraction `fraction`, snapped to whole LEDs.
  CCoord ledPixels(CCoord length, float fraction) const;
};

}  // namespace VSTGUI

#pragma once
// The envelope detector of the extended meter: a one-pole follower with separate attack
// and release coefficients, run once per update (the editor's 50 ms refresh: 20 updates
// per second). Modes: 0 peak (|x|), 1 mean square (x²), 2 RMS (x², root on output).
// Output is linear (0 to 1) or, with dBOutput, −60 dB to 0 dB mapped linearly onto 0 to 1.
//
// Time constants: c = exp(−k / (rate × t)) with t in milliseconds. With the analog constant
// (k = 1002.39343) the distance to the input shrinks to about 36.7 % after t; without it
// (k = 4605.17) to 1 % (−40 dB). A time of 0 makes the envelope jump to the input.
//
// Outputs (a choice of this code where the paths could differ): every output is taken
// from the envelope as stored (the held maximum while `hold` is set), with the square root
// of RMS mode applied on the linear and on the decibel path alike.
//
// Threading: UI thread only (the meter runs it from draw).

#include <cstdint>

namespace VSTGUI {

struct MeterDetector {
  enum Mode : int32_t {
    kPeak = 0,
    kMeanSquare = 1,
    kRootMeanSquare = 2,
  };

  MeterDetector() { initialise(); }

  void setup(float rate, float attackTimeMs, float releaseTimeMs, bool analog, int32_t detectMode,
             bool decibels);
  void reset() { envelope = 0.f; }
  // One update; answers the value to show.
  float process(float input);
  void setAttackTime(float ms);
  void setReleaseTime(float ms);
  void setAnalogTimeConstant(bool analog);
  // Every field back to its starting value.
  void initialise();

  // The one-pole coefficient for `ms` milliseconds at `rate` updates per second.
  float coefficientFor(float ms, float rate) const;

  float attackCoefficient;   // while the input rises above the envelope
  float releaseCoefficient;  // otherwise
  float attackMs;
  float releaseMs;
  float sampleRate;  // updates per second
  float envelope;
  float heldMax;  // the highest value seen while hold is set
  bool analogTimeConstant;
  bool dBOutput;
  int32_t mode;
  bool hold;
};

}  // namespace VSTGUI

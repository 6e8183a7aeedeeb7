#pragma once
// One MIDI event as the kernel carries it; copied by value wherever it is stored.
#include <cstdint>

struct MidiEventRecord {
  uint32_t message = 0;  // status without channel: 0x80 note off, 0x90 note on, 0xA0 poly
                         // pressure, 0xB0 controller, 0xD0 channel pressure, 0xE0 pitch bend
  uint32_t channel = 0;
  uint32_t data1 = 0;
  uint32_t data2 = 0;
  uint32_t sampleOffset = 0;  // offset of the event within the buffer

  // Reserved; nothing reads them. These are the values the shell fills in.
  uint32_t reservedWord1 = 0;
  uint32_t reservedWord2 = 0;
  uint32_t reservedMask1 = 0xFFFFFFFFu;
  uint32_t reservedMask2 = 0xFFFFFFFFu;
  double reservedValue1 = 0.0;
  double reservedValue2 = 0.0;
  uint64_t reservedLong = 0;
  bool reservedFlag = false;
  double reservedValue3 = 0.0;
};

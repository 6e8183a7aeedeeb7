#pragma once
// One parameter's queue of sample-accurate host changes. The shell implements it and stores one
// in a parameter's updateQueue when sample-accurate automation is on; the kernel calls only
// nextValue, on the audio thread, once per sub-block.
#include <cstdint>

class IParameterUpdateQueue {
 public:
  // The host parameter identifier of this queue.
  virtual uint32_t parameterID() = 0;
  // Makes sampleOffset the running offset and yields the normalized value (0..1) due there;
  // true only when a new value is due at that offset.
  virtual bool valueAtOffset(int32_t sampleOffset, double previousValue, double& value) = 0;
  // As valueAtOffset at the running offset, which then advances by one sample.
  virtual bool nextValue(double& value) = 0;

 protected:
  // Objects are destroyed through their own class, never through this interface.
  ~IParameterUpdateQueue() = default;
};

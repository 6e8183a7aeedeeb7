#pragma once
// A message from the core to the host side, built on the core's stack for one delivery
// (UI thread). Reserved fields keep their defaults; nothing reads them.
#include <cstdint>
#include <string>
#include <vector>

// One actual value for the host side to apply to a control.
struct GuiParameterUpdate {
  uint32_t controlID = 0;
  double actualValue = 0.0;
  uint64_t reserved1 = 0;
  uint64_t reserved2 = 0;
};

// messageCode 0 asks the host side to apply parameterUpdates; every other code is ignored.
constexpr uint32_t kHostMessageUpdateParameters = 0;

struct HostMessage {
  uint32_t messageCode = kHostMessageUpdateParameters;
  uint64_t reserved1 = 0;
  uint64_t reserved2 = 0;
  uint64_t reserved3 = 0;
  uint64_t reserved4 = 0;
  int32_t reservedIndex = -1;
  std::vector<GuiParameterUpdate> parameterUpdates;
  double reservedValue = 0.0;
  bool reservedFlag = false;
  std::string reservedText;
};

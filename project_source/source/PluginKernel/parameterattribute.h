#pragma once
// An auxiliary record a PluginParameter keeps under an attribute ID. The kernel stores and
// returns it but never interprets the value.
#include <cstdint>

struct ParameterAttribute {
  uint64_t value = 0;        // low 32 bits carry a bit pattern; the upper half is zero
  uint32_t attributeID = 0;  // key under which the parameter keeps the record
};

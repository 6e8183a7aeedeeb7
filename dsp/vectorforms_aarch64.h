#pragma once

// The vector forms of aarch64 (included by dsp/vectorforms.h):
//
//   baseline   Advanced SIMD (NEON): every aarch64 CPU; two doubles a register, so a four-double
//              vector of the kernels is two registers.
//
// There is no wider form: every kernel is built once, and the dispatchers always take baseline.

#include <cstdint>

enum class VectorForm : int32_t { baseline = 0 };

namespace vectorforms {

// Every form of the family, narrowest first, and their names, in the same order.
inline constexpr VectorForm everyForm[] = {VectorForm::baseline};
inline constexpr const char* formNames[] = {"baseline"};

// The widest form of all, and of the kernels on vectors of four doubles and the amplifier chain.
inline constexpr VectorForm widestForm = VectorForm::baseline;
inline constexpr VectorForm widestFourDoubleForm = VectorForm::baseline;

} // namespace vectorforms

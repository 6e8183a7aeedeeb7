#pragma once

// The vector forms of x86-64 (included by dsp/vectorforms.h):
//
//   baseline   x86-64 (SSE2): every x86-64 CPU.
//   x86-64-v3  AVX, AVX2, BMI1, BMI2, F16C, FMA, LZCNT, MOVBE on top of x86-64-v2 (SSE3 to
//              SSE4.2, POPCNT, ...), with the operating system saving the AVX registers. A CPU
//              that has AVX2 but no FMA (as some virtual machines present theirs) is not one.
//   x86-64-v4  x86-64-v3 plus AVX-512 F, BW, CD, DQ and VL, the operating system saving the
//              AVX-512 registers.

#include <cstdint>

enum class VectorForm : int32_t { baseline = 0, x86_64_v3 = 1, x86_64_v4 = 2 };

// The target attributes of the two vector levels, for functions built in several forms.
#define MORLIX_BUILT_FOR_X86_64_V3 gnu::target("arch=x86-64-v3")
#define MORLIX_BUILT_FOR_X86_64_V4 gnu::target("arch=x86-64-v4")

namespace vectorforms {

// Every form of the family, narrowest first, and their names, in the same order.
inline constexpr VectorForm everyForm[] = {VectorForm::baseline, VectorForm::x86_64_v3, VectorForm::x86_64_v4};
inline constexpr const char* formNames[] = {"baseline", "x86-64-v3", "x86-64-v4"};

// The widest form of all: the dot product of direct convolution reaches it.
inline constexpr VectorForm widestForm = VectorForm::x86_64_v4;
// The widest form of the kernels on vectors of four doubles (the transforms, the spectral sums)
// and of the amplifier chain, which takes it for its fused multiply-adds.
inline constexpr VectorForm widestFourDoubleForm = VectorForm::x86_64_v3;

} // namespace vectorforms

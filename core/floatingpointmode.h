#pragma once
// The floating-point control word bits that keep denormal numbers out of the signal path, set on
// the audio thread for the length of a block. Decaying filter states otherwise become denormal,
// and arithmetic on them costs many times more (around a hundred times on x86).
//
//   x86-64   the SSE control word (MXCSR): flush-to-zero (bit 15) turns denormal results into 0,
//            denormals-are-zero (bit 6) reads denormal inputs as 0. Bits 0 to 5 are sticky
//            exception flags, not mode.
//   aarch64  the floating-point control register (FPCR): flush-to-zero (FZ, bit 24) does both,
//            for results and inputs of the Advanced SIMD and scalar double arithmetic. The
//            exception flags live in another register (FPSR); every defined bit of the FPCR is
//            in its low 32 bits.
#include <cstdint>
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace floatingpoint {

#if defined(__x86_64__)
inline constexpr uint32_t flushDenormalsBits = 0x8040;
// The bits of the word that record exceptions rather than set a mode.
inline constexpr uint32_t exceptionFlagBits = 0x3F;
// The mode a thread starts with: every exception masked, round to nearest, no flushing.
inline constexpr uint32_t defaultControlWord = 0x1F80;

inline uint32_t controlWord() { return _mm_getcsr(); }
inline void setControlWord(uint32_t word) { _mm_setcsr(word); }
#elif defined(__aarch64__)
inline constexpr uint32_t flushDenormalsBits = 1u << 24;
inline constexpr uint32_t exceptionFlagBits = 0;
// The mode a thread starts with: round to nearest, no traps, no flushing.
inline constexpr uint32_t defaultControlWord = 0;

inline uint32_t controlWord()
{
    uint64_t word;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(word));
    return static_cast<uint32_t>(word);
}
inline void setControlWord(uint32_t word)
{
    __asm__ __volatile__("msr fpcr, %0" : : "r"(static_cast<uint64_t>(word)) : "memory");
}
#else
#error "No floating-point control word for this CPU family"
#endif

// Sets flushing on the calling thread and returns the previous control word.
inline uint32_t enableFlushDenormals()
{
    const uint32_t previous = controlWord();
    setControlWord(previous | flushDenormalsBits);
    return previous;
}

inline void restoreMode(uint32_t word)
{
    setControlWord(word);
}

}  // namespace floatingpoint

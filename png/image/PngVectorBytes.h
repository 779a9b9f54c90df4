#pragma once
// Sixteen bytes at a time where the x86-64 baseline has vector registers:
// unaligned loads and stores for the row loops.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

inline constexpr std::size_t kVectorBytes = 16;

inline __m128i LoadBytes(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

inline void StoreBytes(std::uint8_t* at, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bytes); }
#endif

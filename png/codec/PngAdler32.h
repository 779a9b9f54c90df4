#pragma once
// The checksum that ends a zlib stream, over the bytes before deflating. A
// running value starts at Adler32Start and runs over any number of buffers.

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t Adler32Start = 1;

std::uint32_t UpdateAdler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count);

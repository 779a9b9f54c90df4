#pragma once
// Eight-bit colour pixels between the file's order (red, green, blue) and
// the bitmap's (blue, green, red), where no gamma table changes the levels.
// The encoder's rows filtered by Sub alone are turned and filtered in the
// same pass: Sub reads nothing but the row it filters.

#include <array>
#include <cstddef>
#include <cstdint>

// Most files carry no gamma: their table leaves every level as it is.
bool LeavesLevelsAsTheyAre(const std::array<std::uint8_t, 256>& table);

// `count` three-byte pixels with their first and third bytes swapped; the
// rows may not overlap.
void ReverseRgbPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count);

// `count` blue-green-red pixels and their alpha plane as red-green-blue-alpha.
void ReverseRgbPixelsAddingAlpha(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                                 std::size_t count);

// The bytes ReverseRgbPixels and ReverseRgbPixelsAddingAlpha write, each
// less the same byte of the pixel on its left (nothing for the first pixel).
void ReverseRgbPixelsSubFiltered(const std::uint8_t* from, std::uint8_t* to, std::size_t count);
void ReverseRgbPixelsAddingAlphaSubFiltered(const std::uint8_t* from, const std::uint8_t* alpha, std::uint8_t* to,
                                            std::size_t count);

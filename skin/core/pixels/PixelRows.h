#pragma once
// The per-channel blends of whole rows of 32-bit pixels, several pixels at a
// time; each gives exactly the pixels of its formula, which the skin's
// images were made to look right with.

#include <cstdint>

// Per colour channel (S * sw + D * (256 - sw)) shr 8, alpha of D kept;
// `sourceWeight` 0..256.
void MixRowByWeight(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t sourceWeight);
// Per colour channel (S * (256 - m) + D * m) shr 8, m the mask's byte of
// that channel; alpha becomes 255 when `opaque`, else D's stays.
void MixRowThroughMask(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* mask, int count, bool opaque);
// The same with one source pixel `colour` for the whole row.
void TintRowThroughMask(std::uint32_t* out, const std::uint32_t* mask, int count, std::uint32_t colour);
// With w = source alpha: per colour channel (S * w + D * (256 - w)) shr 8;
// alpha becomes the larger of the two.
void BlendRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count);
// With w = share * source alpha div 100 (`share` 0..100): per colour channel
// (S * w + D * (256 - w)) shr 8, alpha of D kept.
void BlendRowByAlphaShare(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t share);
// With w = source alpha: per colour channel (S * w + D * (256 - w)) shr 8;
// alpha becomes Da + w * (255 - Da) div 255.
void OverlayRowByAlpha(std::uint32_t* out, const std::uint32_t* in, int count);
// Each colour channel becomes (c * alpha) shr 8; alpha stays.
void PremultiplyRow(std::uint32_t* row, int count);
// Per colour channel (A * w + B * (256 - w)) shr 8, alpha of the output
// kept: `weight` 0..256 for every pixel, or the byte of `weights` for each
// pixel and channel.
void MixTwoRowsByWeight(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int count,
                        std::uint32_t weight);
void MixTwoRowsByWeights(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b,
                         const std::uint32_t* weights, int count);
// Mask red m, source alpha a: w = a when m is 0, else (255 - m) * a shr 8;
// per colour channel (S * w + D * (256 - w)) shr 8, alpha of D kept.
void BlendRowThroughMaskLevel(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* mask, int count);

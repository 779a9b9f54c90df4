// The row converters of TColorManager, one per family of source schemes.
#include "skin/core/png/ColorManager.h"

#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Full scale of a 16-bit sample. The product of two such samples, at most 65535 * 65535 =
// 4294836225, still fits the 32 bits MulDiv16 works in; wider factors would wrap.
constexpr std::uint32_t kMax16 = 65535;
constexpr unsigned kFirstPositionBit = 0x80;

// 16-bit unsigned a * b div c, truncating.
std::uint32_t MulDiv16(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return c == 0 ? 0 : a * b / c; }

std::uint8_t ClampByte(double v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(Round(v), 0, 255)); }
std::uint8_t ClampByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

std::uint32_t RowMaxValue(int bits) { return (1u << bits) - 1; }

// Sample `index` of a row of packed samples, most significant bits first.
std::uint32_t ReadPacked(const std::uint8_t* row, unsigned index, int bits) {
    if (bits == 8) return row[index];
    // The low byte comes first, so the big-endian pair 12 34 (hex) reads as 0x3412 and the caller
    // has to swap it.
    if (bits == 16) return std::uint32_t(row[index * 2]) | (std::uint32_t(row[index * 2 + 1]) << 8);
    // Any other depth is a stream of bits, most significant first; a
    // sample of 3, 5 or 12 bits runs on into the next byte.
    std::uint32_t value = 0;
    // Sample 1 of a 2-bit row whose first byte is 0xB4 (10 11 01 00) starts at bit 2; the loop
    // shifts in bits 2 and 3 and returns 3.
    const std::size_t first = std::size_t(index) * unsigned(bits);
    for (std::size_t bit = first; bit < first + unsigned(bits); ++bit)
        value = value << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
    return value;
}

void WritePacked(std::uint8_t* row, unsigned index, int bits, std::uint32_t value) {
    if (bits == 8) {
        row[index] = static_cast<std::uint8_t>(value);
        return;
    }
    if (bits == 16) {
        row[index * 2] = static_cast<std::uint8_t>(value);
        row[index * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
        return;
    }
    // The sample's bits only; the others of the bytes it touches are kept.
    const std::size_t first = std::size_t(index) * unsigned(bits);
    // Value 0xA at index 1 of a 4-bit row lands in bits 4 to 7 of the first byte: set, cleared,
    // set, cleared. Zero bits are cleared explicitly because the target may hold older pixels.
    for (int i = bits - 1; i >= 0; --i) {
        const std::size_t bit = first + std::size_t(bits - 1 - i);
        const auto mask = static_cast<std::uint8_t>(0x80u >> (bit % 8));
        if (value >> i & 1u) row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | mask);
        else row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] & ~mask);
    }
}

std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }

// Walks `count` target positions; `take(position)` runs where the mask has
// the position's bit, and returns nothing; sources advance only there.
template <class Take>
void ForMaskedPositions(unsigned count, std::uint8_t mask, Take take) {
    // The bit wraps from 0x01 back to 0x80, so the mask repeats every eight positions: 0x88 takes
    // positions 0, 4, 8, 12 and so on.
    unsigned bit = kFirstPositionBit;
    for (unsigned i = 0; i < count; ++i) {
        if (mask & bit) take(i);
        bit = bit == 1 ? kFirstPositionBit : bit >> 1;
    }
}

}  // namespace

std::uint16_t TColorManager::Sample16(const std::uint8_t* sample) const {
    std::uint16_t v;
    // Copied bytewise because a sample may sit at an odd address, as it can right behind a row's
    // filter byte.
    std::memcpy(&v, sample, sizeof v);
    return (sourceOptions_ & coNeedByteSwap) ? Swap16(v) : v;
}

std::uint8_t TColorManager::ColourSample8(const std::uint8_t* sample) const {
    // Scaled to 8 bits first, because the gamma table has 256 entries. 0x8000 becomes 32768 * 255
    // / 65535 = 127, truncated.
    std::uint8_t v = sourceBits_ == 16 ? static_cast<std::uint8_t>(MulDiv16(Sample16(sample), 255, kMax16)) : *sample;
    return (targetOptions_ & coApplyGamma) ? gamma_[v] : v;
}

void TColorManager::RowIndexed(const TRowSources& sources, std::uint8_t* target, unsigned count, std::uint8_t mask) {
    const auto* source = static_cast<const std::uint8_t*>(sources[0]);
    // Equal depths with every position taken need no work per sample, so the packed bytes are
    // copied whole. Big-endian 16-bit samples are left out of this path since they must be
    // swapped. Rounding up keeps the last partial byte: ten 1-bit samples take (10 + 7) / 8 = 2
    // bytes.
    if (sourceBits_ == targetBits_ && mask == 0xFF && !(sourceBits_ == 16 && (sourceOptions_ & coNeedByteSwap))) {
        std::memcpy(target, source, (std::size_t(count) * unsigned(sourceBits_) + 7) / 8);
        return;
    }
    unsigned next = 0;
    bool swap = (sourceOptions_ & coNeedByteSwap) != 0;
    ForMaskedPositions(count, mask, [&](unsigned i) {
        std::uint32_t v = ReadPacked(source, next++, sourceBits_);
        if (sourceBits_ == 16 && swap) v = Swap16(static_cast<std::uint16_t>(v));
        if (sourceBits_ != targetBits_) v = MulDiv16(v, RowMaxValue(targetBits_), RowMaxValue(sourceBits_));
        if (targetBits_ == 16 && swap && sourceBits_ != 16) v = Swap16(static_cast<std::uint16_t>(v));
        WritePacked(target, i, targetBits_, v);
    });
}

void TColorManager::RowGrey(const TRowSources& sources, std::uint8_t* target, unsigned count, std::uint8_t mask) {
    const auto* source = static_cast<const std::uint8_t*>(sources[0]);
    unsigned sourceBytes = sourceBits_ == 16 ? 2 : 1;
    // An alpha sample behind the grey one is stepped over and not used: 16-bit grey with alpha
    // advances 4 bytes a pixel.
    unsigned step = sourceBytes * ((sourceOptions_ & coAlpha) ? 2 : 1);
    ForMaskedPositions(count, mask, [&](unsigned i) {
        const std::uint8_t* s = source;
        source += step;
        std::uint32_t v = sourceBits_ == 16 ? Sample16(s) : *s;
        if (sourceBits_ == 16 && targetBits_ != 16) v = MulDiv16(v, 255, kMax16);
        // Scaling by 65535 / 255 = 257 repeats the byte, so 0x80 becomes 0x8080 and 255 reaches
        // full scale.
        if (sourceBits_ != 16 && targetBits_ == 16) v = MulDiv16(v, kMax16, 255);
        WritePacked(target, i, targetBits_ == 16 ? 16 : 8, v);
    });
}

// Clamps each colour, so callers may pass sums outside 0..255. In a four-byte target the last byte
// is stepped over, not written. Returns the address of the next pixel.
std::uint8_t* TColorManager::PutRgb(std::uint8_t* out, int red, int green, int blue) const {
    bool bgr = targetScheme_ == csBGR || targetScheme_ == csBGRA;
    out[0] = ClampByte(bgr ? blue : red);
    out[1] = ClampByte(green);
    out[2] = ClampByte(bgr ? red : blue);
    return out + ((targetOptions_ & coAlpha) ? 4 : 3);
}

void TColorManager::RowRgbFamily(const TRowSources& sources, std::uint8_t* target, unsigned count,
                                 std::uint8_t mask) {
    bool planar = sources.size() > 1;
    // Missing planes leave the target row untouched; going on would index past the end of sources.
    if (planar && sources.size() < 3) return;
    bool sourceAlpha = (sourceOptions_ & coAlpha) != 0, targetAlpha = (targetOptions_ & coAlpha) != 0;
    if (planar && sourceAlpha && sources.size() < 4) return;
    bool sourceBgr = sourceScheme_ == csBGR || sourceScheme_ == csBGRA;
    bool targetBgr = targetScheme_ == csBGR || targetScheme_ == csBGRA;
    unsigned bytes = sourceBits_ == 16 ? 2 : 1;
    unsigned pixelStep = planar ? bytes : bytes * (sourceAlpha ? 4 : 3);
    bool wideTarget = targetBits_ == 16;
    unsigned targetBytes = wideTarget ? 2 : 1;
    unsigned targetStep = targetBytes * (targetAlpha ? 4 : 3);
    bool gamma = (targetOptions_ & coApplyGamma) != 0;
    unsigned next = 0;
    ForMaskedPositions(count, mask, [&](unsigned i) {
        // Address of one component of the current source pixel. In interleaved 8-bit RGBA,
        // component 1 of pixel 2 lies at 2 * 4 + 1 = 9.
        auto sample = [&](unsigned component) {
            const auto* base = static_cast<const std::uint8_t*>(planar ? sources[component] : sources[0]);
            return base + next * pixelStep + (planar ? 0 : component * bytes);
        };
        unsigned red = sourceBgr ? 2 : 0, blue = sourceBgr ? 0 : 2;
        const std::uint8_t* in[3] = {sample(red), sample(1), sample(blue)};
        std::uint8_t* out = target + std::size_t(i) * targetStep;
        unsigned order[3] = {targetBgr ? 2u : 0u, 1u, targetBgr ? 0u : 2u};  // where red, green, blue go
        for (unsigned c = 0; c < 3; ++c) {
            std::uint8_t* at = out + order[c] * targetBytes;
            if (!wideTarget) {
                *at = ColourSample8(in[c]);
            } else if (sourceBits_ == 16) {
                std::uint16_t v = Sample16(in[c]);
                std::memcpy(at, &v, sizeof v);
            } else {
                // Gamma acts on the 8-bit sample, which is widened afterwards: 200 without gamma
                // becomes 200 * 257 = 51400.
                auto v = static_cast<std::uint16_t>(MulDiv16(gamma ? gamma_[*in[c]] : *in[c], kMax16, 255));
                std::memcpy(at, &v, sizeof v);
            }
        }
        // Alpha is coverage, not colour, so it is scaled like the other samples but not sent
        // through the gamma table. When the source has no alpha, the target's alpha stays as it
        // was.
        if (sourceAlpha && targetAlpha) {
            const std::uint8_t* a = sample(3);
            std::uint8_t* at = out + 3 * targetBytes;
            if (!wideTarget) {
                *at = sourceBits_ == 16 ? static_cast<std::uint8_t>(MulDiv16(Sample16(a), 255, kMax16)) : *a;
            } else {
                auto v = static_cast<std::uint16_t>(sourceBits_ == 16 ? Sample16(a) : MulDiv16(*a, kMax16, 255));
                std::memcpy(at, &v, sizeof v);
            }
        }
        // Advanced last, since sample() reads next by reference for the whole pixel.
        ++next;
    });
}

void TColorManager::RowCmyk(const TRowSources& sources, std::uint8_t* target, unsigned count, std::uint8_t mask) {
    bool planar = sources.size() >= 4;
    unsigned bytes = sourceBits_ == 16 ? 2 : 1;
    unsigned next = 0;
    ForMaskedPositions(count, mask, [&](unsigned i) {
        std::uint32_t v[4];
        for (unsigned c = 0; c < 4; ++c) {
            const auto* base = static_cast<const std::uint8_t*>(planar ? sources[c] : sources[0]);
            const std::uint8_t* at = base + (planar ? next * bytes : (next * 4 + c) * bytes);
            v[c] = sourceBits_ == 16 ? MulDiv16(Sample16(at), 255, kMax16) : *at;
        }
        // An integer form of (255 - c) * (255 - k) / 255, k being v[3]. For c = 100 and k = 50 it
        // gives 19 - 100 - 50 + 255 = 124. Full black, k = 255, gives 0 whatever c is.
        auto channel = [&](std::uint32_t c) {
            return int(MulDiv16(c, v[3], 255)) - int(c) - int(v[3]) + 255;
        };
        std::uint8_t* out = target + std::size_t(i) * ((targetOptions_ & coAlpha) ? 4 : 3);
        PutRgb(out, channel(v[0]), channel(v[1]), channel(v[2]));
        ++next;
    });
}

void TColorManager::RowLab(const TRowSources& sources, std::uint8_t* target, unsigned count, std::uint8_t mask) {
    const auto* source = static_cast<const std::uint8_t*>(sources[0]);
    constexpr double kLowL = 7.9996, kKappa = 903.3;
    unsigned next = 0;
    ForMaskedPositions(count, mask, [&](unsigned i) {
        const std::uint8_t* p = source + next * 3;
        double l = (sourceOptions_ & coLabByteRange) ? p[0] / 2.55 : p[0];
        // The byte 0xF0 means 240 - 128 = 112 with the offset and -16 without it.
        double a = (sourceOptions_ & coLabChromaOffset) ? p[1] - 128.0 : static_cast<std::int8_t>(p[1]);
        double b = (sourceOptions_ & coLabChromaOffset) ? p[2] - 128.0 : static_cast<std::int8_t>(p[2]);
        double x, y, z;
        // The straight line and the cube law meet at this lightness: both give a y of about
        // 0.008856. Above it, a lightness of 50 gives f = 66 / 116 = 0.569 and y = 0.184.
        if (l < kLowL) {
            y = l / kKappa;
            x = y + a / 3893.5;
            z = y - b / 1557.4;
        } else {
            double f = (l + 16) / 116;
            y = f * f * f;
            x = std::pow(f + a / 500, 3);
            z = std::pow(f - b / 200, 3);
        }
        // x, y and z are relative to white, so a = b = 0 makes them equal. The factors of each
        // colour sum to about 1, which keeps such a pixel grey.
        double blue = 0.099 * x - 0.198 * y + 1.099 * z, green = -0.952 * x + 1.893 * y + 0.059 * z,
               red = 2.998 * x - 1.458 * y - 0.541 * z;
        std::uint8_t* out = target + std::size_t(i) * ((targetOptions_ & coAlpha) ? 4 : 3);
        PutRgb(out, ClampByte(red * 255), ClampByte(green * 255), ClampByte(blue * 255));
        ++next;
    });
}

void TColorManager::RowYCbCr(const TRowSources& sources, std::uint8_t* target, unsigned count, std::uint8_t mask) {
    const auto* source = static_cast<const std::uint8_t*>(sources[0]);
    bool photo16 = sourceScheme_ == csPhotoYCC && sourceBits_ == 16;
    unsigned bytes = sourceBits_ == 16 ? 2 : 1;
    unsigned next = 0;
    ForMaskedPositions(count, mask, [&](unsigned i) {
        const std::uint8_t* p = source + next * 3 * bytes;
        std::uint8_t* out = target + std::size_t(i) * ((targetOptions_ & coAlpha) ? 4 : 3);
        if (photo16) {
            double y = 1.3584 * Sample16(p), c1 = double(Sample16(p + 2)) - 40092, c2 = double(Sample16(p + 4)) - 35209;
            PutRgb(out, ClampByte(y + 1.8215 * c2), ClampByte(y - 0.9271435 * c2 - 0.4302726 * c1),
                   ClampByte(y + 2.2179 * c1));
        } else {
            // Reduced to 8 bits before the lookup, because the four chroma tables have 256
            // entries. The sums may leave 0..255; PutRgb clamps them.
            int y = sourceBits_ == 16 ? int(MulDiv16(Sample16(p), 255, kMax16)) : p[0];
            std::size_t cb = sourceBits_ == 16 ? MulDiv16(Sample16(p + 2), 255, kMax16) : p[1];
            std::size_t cr = sourceBits_ == 16 ? MulDiv16(Sample16(p + 4), 255, kMax16) : p[2];
            PutRgb(out, y + crToRed_[cr], y + cbToGreen_[cb] + crToGreen_[cr], y + cbToBlue_[cb]);
        }
        ++next;
    });
}

/*
 * Chooses how rows of samples are converted between colour schemes and builds the gamma, palette
 * and YCbCr tables that go with it. The setters only store the format and mark it as changed; the
 * next ConvertRow then selects a row converter and runs it through a member pointer. That choice
 * stays in force until a setter really changes something. Formats without a converter are reported
 * when a row is converted, not when they are set.
 */
#include "skin/core/png/ColorManager.h"

#include "skin/core/png/SkinPngErrors.h"

#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kInvalidDepth = "Неверная глубина цвета: на отсчёт бывает 1, 2, 4, 8 или 16 бит.";
constexpr const char* kInvalidSamples = "Число отсчётов на точку не подходит к цветовой схеме.";
constexpr const char* kIndexedMix = "Точки с палитрой и без неё друг в друга не переводятся.";
constexpr int kMaxBits = 16, kMaxSamples = 4;
constexpr float kDefaultFileGamma = 1.0f, kDefaultDisplayGamma = 2.2f;
constexpr int kMaxPaletteEntries = 256;
constexpr int kPhotoYccCrOffset = 137, kPhotoYccCbOffset = 156, kYCbCrOffset = 128;

bool HasAlpha(TColorScheme s) { return s == csGreyAlpha || s == csRGBA || s == csBGRA; }
bool IsRgbLike(TColorScheme s) { return s == csRGB || s == csRGBA || s == csBGR || s == csBGRA; }

// Marks a change only when the value differs, so setting the same format again does not cause a
// new selection.
void SetChanged(int& field, int value, bool& changed) {
    if (field != value) field = value, changed = true;
}

int MaxValue(int bits) { return (1 << bits) - 1; }

}  // namespace

// Fills the gamma table at once, so that it holds usable values even if SetGammaValues is not
// called again.
TColorManager::TColorManager() { SetGammaValues(kDefaultFileGamma, kDefaultDisplayGamma); }

// The range is checked before anything is stored, so a rejected depth leaves the former format in
// force. The other depth and sample setters work alike.
void TColorManager::SetSourceBitsPerSample(int bits) {
    if (bits <= 0 || bits > kMaxBits) throw EColorConversionError(kInvalidDepth);
    SetChanged(sourceBits_, bits, changed_);
}

void TColorManager::SetTargetBitsPerSample(int bits) {
    if (bits <= 0 || bits > kMaxBits) throw EColorConversionError(kInvalidDepth);
    SetChanged(targetBits_, bits, changed_);
}

void TColorManager::SetSourceSamplesPerPixel(int samples) {
    if (samples <= 0 || samples > kMaxSamples) throw EColorConversionError(kInvalidSamples);
    SetChanged(sourceSamples_, samples, changed_);
}

void TColorManager::SetTargetSamplesPerPixel(int samples) {
    if (samples <= 0 || samples > kMaxSamples) throw EColorConversionError(kInvalidSamples);
    SetChanged(targetSamples_, samples, changed_);
}

void TColorManager::SetSourceColorScheme(TColorScheme scheme) {
    if (sourceScheme_ != scheme) sourceScheme_ = scheme, changed_ = true;
}

void TColorManager::SetTargetColorScheme(TColorScheme scheme) {
    if (targetScheme_ != scheme) targetScheme_ = scheme, changed_ = true;
}

void TColorManager::SetSourceOptions(std::uint8_t options) {
    if (sourceOptions_ != options) sourceOptions_ = options, changed_ = true;
}

void TColorManager::SetTargetOptions(std::uint8_t options) {
    if (targetOptions_ != options) targetOptions_ = options, changed_ = true;
}

// Starts from no converter and sets one only for a supported pair. The changed mark is cleared at
// the very end: if the mixed-format check throws, it stays set and the next ConvertRow tries and
// throws again.
void TColorManager::SelectConverter() {
    converter_ = nullptr;
    // csGreyAlpha counts as indexed only on the source side. As a target it is refused for indexed
    // and grey sources, and for RGB sources it passes this check but gets no converter.
    bool sourceIndexed = sourceScheme_ == csIndexed || sourceScheme_ == csGrey || sourceScheme_ == csGreyAlpha;
    bool targetIndexed = targetScheme_ == csIndexed || targetScheme_ == csGrey;
    if (sourceIndexed != targetIndexed) throw EColorConversionError(kIndexedMix);
    // The alpha option follows from the scheme, so a coAlpha passed in through the options is
    // overridden in both directions.
    sourceOptions_ = HasAlpha(sourceScheme_) ? (sourceOptions_ | coAlpha) : (sourceOptions_ & ~coAlpha);
    targetOptions_ = HasAlpha(targetScheme_) ? (targetOptions_ | coAlpha) : (targetOptions_ & ~coAlpha);
    bool rgbTarget = IsRgbLike(targetScheme_);
    switch (sourceScheme_) {
        case csIndexed: converter_ = &TColorManager::RowIndexed; break;
        case csGrey:
            // Grey below 16 bits on both sides goes the indexed way. Once either side has 16 bits,
            // both need at least 8: 16 to 8 uses RowGrey, while 16 to 4 has no converter.
            if (sourceBits_ != kMaxBits && targetBits_ != kMaxBits)
                converter_ = &TColorManager::RowIndexed;
            else if (sourceBits_ >= 8 && targetBits_ >= 8)
                converter_ = &TColorManager::RowGrey;
            break;
        case csGreyAlpha:
            // Grey with alpha needs whole-byte samples, so only 8 and 16 bits are taken on either
            // side.
            if ((sourceBits_ == 8 || sourceBits_ == kMaxBits) && (targetBits_ == 8 || targetBits_ == kMaxBits))
                converter_ = &TColorManager::RowGrey;
            break;
        case csRGB:
        case csRGBA:
        case csBGR:
        case csBGRA:
            if (rgbTarget) converter_ = &TColorManager::RowRgbFamily;
            break;
        case csCMYK:
            if (rgbTarget) converter_ = &TColorManager::RowCmyk;
            break;
        case csCIELab:
            if (rgbTarget) converter_ = &TColorManager::RowLab;
            break;
        case csYCbCr:
        case csPhotoYCC:
            if (rgbTarget) {
                bool photo = sourceScheme_ == csPhotoYCC;
                // The tables depend on the offsets of the chosen scheme, so they are built with
                // the selection, once for all rows that follow.
                BuildYCbCrTables(photo ? kPhotoYccCrOffset : kYCbCrOffset, photo ? kPhotoYccCbOffset : kYCbCrOffset);
                converter_ = &TColorManager::RowYCbCr;
            }
            break;
        default: break;
    }
    changed_ = false;
}

void TColorManager::ConvertRow(const TRowSources& sources, void* target, unsigned count, std::uint8_t mask) {
    // Selection waits until here because the setters are called one by one, and a half-set format
    // could be an impossible pair.
    if (changed_) SelectConverter();
    if (!converter_) throw EColorConversionError("Цвета не переводятся: для этих форматов нет способа.");
    // Missing data is passed over without an error, but only after the format check, so an
    // unsupported format throws even with a null target.
    if (sources.empty() || !sources[0] || !target) return;
    (this->*converter_)(sources, static_cast<std::uint8_t*>(target), count, mask);
}

// Maps depth and sample count to a bitmap format. One sample of 2 to 4 bits is stored as pf4bit
// and one of 8 or more as pf8bit; 5 to 7 bits, two samples, or four samples below 8 bits give
// pfCustom.
TPixelFormat TColorManager::PixelFormatFor(bool target) const {
    int bits = target ? targetBits_ : sourceBits_, samples = target ? targetSamples_ : sourceSamples_;
    if (samples == 1) {
        if (bits == 1) return TPixelFormat::pf1bit;
        if (bits >= 2 && bits <= 4) return TPixelFormat::pf4bit;
        if (bits >= 8) return TPixelFormat::pf8bit;
    } else if (samples == 3) {
        return bits <= 5 ? TPixelFormat::pf15bit : TPixelFormat::pf24bit;
    } else if (samples == 4 && bits > 7) {
        return TPixelFormat::pf32bit;
    }
    return TPixelFormat::pfCustom;
}

// Zero or negative gammas fall back to the defaults. The table is worked out from the bit depths
// held at this moment and the depth setters do not rebuild it, so depths should be set before this
// call.
void TColorManager::SetGammaValues(float fileGamma, float displayGamma) {
    fileGamma_ = fileGamma <= 0 ? kDefaultFileGamma : fileGamma;
    displayGamma_ = displayGamma <= 0 ? kDefaultDisplayGamma : displayGamma;
    int range = sourceBits_ >= 8 ? 255 : MaxValue(std::min(targetBits_, 8));
    int multiplier = targetBits_ >= 8 ? 255 : MaxValue(targetBits_);
    double exponent = 1.0 / (double(fileGamma_) * double(displayGamma_));
    // With gammas 1.0 and 2.2 and 8-bit depths, entry 128 becomes 255 * (128 / 255) ^ (1 / 2.2),
    // about 186: middle tones get lighter while 0 and 255 stay.
    for (int i = 0; i <= range && i < 256; ++i)
        gamma_[std::size_t(i)] = static_cast<std::uint8_t>(
            std::clamp<std::int64_t>(Round(multiplier * std::pow(double(i) / range, exponent)), 0, 255));
}

TColorTable TColorManager::MakeGreyPalette(bool inverted) const {
    // The bits of a whole pixel set the size, capped at 256 entries. Two bits give n = 4 and step
    // 85, thus the greys 0, 85, 170 and 255.
    int n = 1 << std::min(targetBits_ * targetSamples_, 8);
    int step = 255 / (n - 1);
    TColorTable table(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        int grey = i * step;
        auto value = static_cast<std::uint8_t>((targetOptions_ & coApplyGamma) ? gamma_[std::size_t(grey)] : grey);
        // Inverting turns the order of the entries round, not their values, so the gamma is
        // applied the same way in both cases.
        platform::RGBQUAD& e = table[std::size_t(inverted ? n - 1 - i : i)];
        e.rgbRed = e.rgbGreen = e.rgbBlue = value;
    }
    return table;
}

// Reads up to 256 palette entries from interleaved or planar components of 8 or 16 bits. Missing
// sources, or fewer than three planes for a planar layout, give an empty table.
TColorTable TColorManager::MakeColourPalette(const TRowSources& sources, int layout, int count, bool bgrOrder) const {
    int entries = std::clamp(count, 0, kMaxPaletteEntries);
    if (sources.empty() || !sources[0]) return {};
    // Layouts 2, 3, 6 and 7 hold each component in its own plane, and 4 and up use two bytes per
    // component. Of the interleaved ones, 1 and 5 step over a fourth component that is not read.
    bool planar = layout == 2 || layout == 3 || layout == 6 || layout == 7;
    bool wide = layout >= 4;
    if (planar && sources.size() < 3) return {};
    int step = planar ? 1 : ((layout == 1 || layout == 5) ? 4 : 3);
    int bytes = wide ? 2 : 1;
    auto component = [&](int entry, int index) -> std::uint8_t {
        const auto* base = static_cast<const std::uint8_t*>(planar ? sources[std::size_t(index)] : sources[0]);
        // For layout 5, entry 2, component 1 the offset is (2 * 4 + 1) * 2 = 18 bytes.
        const std::uint8_t* at = base + (planar ? entry : entry * step + index) * bytes;
        if (!wide) return (targetOptions_ & coApplyGamma) ? gamma_[*at] : *at;
        std::uint16_t v = Sample16(at);
        // Scaled to 8 bits before the gamma step, because the gamma table has only 256 entries:
        // 65535 becomes 255 and 32768 becomes 127.
        auto eight = static_cast<std::uint8_t>(std::uint32_t(v) * 255 / 65535);
        return (targetOptions_ & coApplyGamma) ? gamma_[eight] : eight;
    };
    TColorTable table(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        std::uint8_t a = component(i, 0), b = component(i, 1), c = component(i, 2);
        // Planes are taken in red, green, blue order whatever bgrOrder says; it matters only for
        // interleaved entries.
        bool reversed = bgrOrder && !planar;
        table[std::size_t(i)].rgbRed = reversed ? c : a;
        table[std::size_t(i)].rgbGreen = b;
        table[std::size_t(i)].rgbBlue = reversed ? a : c;
    }
    // When the depths differ, each target index is traced back to a source index. From 2 to 4
    // bits, index 5 takes entry 5 * 3 / 15 = 1 and index 15 takes entry 3. Indices leading past
    // the given entries keep their initial value.
    if (targetBits_ <= 8 && sourceBits_ != targetBits_) {
        int targetCount = 1 << targetBits_;
        TColorTable spread(static_cast<std::size_t>(targetCount));
        for (int j = 0; j < targetCount; ++j) {
            int from = j * MaxValue(sourceBits_) / MaxValue(targetBits_);
            if (from < entries) spread[std::size_t(j)] = table[std::size_t(from)];
        }
        return spread;
    }
    return table;
}

// Works out the chroma part of each colour for all 256 byte values, zero where the byte equals its
// offset. With kr = 0.299 and offset 128, a Cr of 228 adds Round(1.402 * 100) = 140 to red. The
// green entries already carry their minus sign, and kg must not be zero as they are divided by it.
void TColorManager::BuildYCbCrTables(int crOffset, int cbOffset) {
    double kr = yCbCrCoefficients_[0], kg = yCbCrCoefficients_[1], kb = yCbCrCoefficients_[2];
    for (int i = 0; i < 256; ++i) {
        std::size_t k = std::size_t(i);
        crToRed_[k] = static_cast<std::int32_t>(Round((2 - 2 * kr) * (i - crOffset)));
        cbToBlue_[k] = static_cast<std::int32_t>(Round((2 - 2 * kb) * (i - cbOffset)));
        crToGreen_[k] = -static_cast<std::int32_t>(Round(kr * (2 - 2 * kr) / kg * (i - crOffset)));
        cbToGreen_[k] = -static_cast<std::int32_t>(Round(kb * (2 - 2 * kb) / kg * (i - cbOffset)));
    }
}

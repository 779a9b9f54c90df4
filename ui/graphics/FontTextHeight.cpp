/*
 * Looks up a font's line height in a process-wide table keyed by what shapes its text, and
 * measures with a temporary canvas only on a miss.
 */
#include "ui/graphics/FontTextHeight.h"

#include "ui/graphics/MeasureCanvas.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

// Everything the system font is made from (see TFont::Handle).
using TFontTextHeightKey = std::tuple<std::string, int, std::uint32_t, int, TFontPitch, int, TFontQuality>;

TFontTextHeightKey FontTextHeightKeyOf(const TFont& font) {
    return {font.Name(), font.Height(), font.Style().Mask(), font.Charset(), font.Pitch(), font.Orientation(),
            font.Quality()};
}

}  // namespace

int FontTextHeight(const TFont& font) {
    static std::mutex guard;
    static std::map<TFontTextHeightKey, int> heights;
    TFontTextHeightKey key = FontTextHeightKeyOf(font);
    // Held through the measuring as well, so two threads asking for the same new font do not both
    // measure it.
    const std::lock_guard lock(guard);
    auto found = heights.find(key);
    if (found != heights.end()) return found->second;
    TMeasureCanvas measure;
    measure.SetFont(&font);
    return heights.emplace(std::move(key), measure.TextHeight("Ay")).first->second;
}

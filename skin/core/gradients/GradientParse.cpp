/*
 * Splits a text at semicolons and reads each group of five fields as one gradient step.
 */
#include "skin/core/gradients/Gradients.h"

#include "ui/core/NumberConversion.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kSeparator = ';';
constexpr std::size_t kGradientGroupSize = 5;
constexpr std::int32_t kMaxPercent = 100;

std::vector<std::string_view> NonEmptyFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(kSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        // Empty fields are dropped, so "1;;2" gives two fields and whatever follows a gap moves
        // up.
        if (end > start) fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

}  // namespace

void ParseGradientData(std::string_view text, TSkGradArray& steps) {
    steps.clear();
    std::vector<std::string_view> fields = NonEmptyFields(text);
    // Fields left over are ignored: 12 make two groups.
    std::size_t groups = fields.size() / kGradientGroupSize;
    TSkGradArray parsed(groups);
    for (std::size_t i = 0; i < groups; ++i) {
        const std::string_view* g = &fields[i * kGradientGroupSize];
        TSkGradStep& step = parsed[i];
        step.Color1 = std::max(StrToInt(g[0]), 0);
        step.Color2 = std::max(StrToInt(g[1]), 0);
        // Clamped before the cast, as 300 would otherwise wrap to 44.
        step.Percent = static_cast<std::uint8_t>(std::clamp(StrToInt(g[2]), 0, kMaxPercent));
        // Stored without a range check; PaintGradient draws nothing for a mode it does not know.
        step.Mode = StrToInt(g[3]);
    }
    steps = std::move(parsed);
}

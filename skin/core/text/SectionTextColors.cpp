/*
 * Reads five font colours from a skin state, the first as the main colour and the rest as
 * contours, and leaves out the sides a skin does not set.
 */
#include "skin/core/text/SectionTextColors.h"

namespace {

constexpr std::int32_t kNoContour = -1;
// Left, top, right, bottom.
constexpr TPoint kContourOffsets[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

}  // namespace

std::vector<TSkContour> TSkTextColors::Contours() const {
    std::vector<TSkContour> out;
    // This order is the painting order: where contours overlap, the bottom one wins.
    for (int side = 0; side < 4; ++side)
        if (Sides[side] != kNoContour) out.push_back({static_cast<std::uint32_t>(Sides[side]), kContourOffsets[side]});
    return out;
}

const TSkGenState& TextState(const TSkGeneralData& section, bool hot) {
    return section.StateProps[hot && section.StateCount > 1 ? HotState : NormalState];
}

TSkTextColors SectionTextColors(const TSkGeneralData& section, bool hot) {
    return StateTextColors(TextState(section, hot));
}

TSkTextColors StateTextColors(const TSkGenState& state) {
    TSkTextColors colors;
    colors.Main = static_cast<std::uint32_t>(state.FontColor[0]);
    // Sides[0], the left, comes from entry 1 and Sides[3], the bottom, from entry 4;
    // kContourOffsets must keep the same order.
    for (int side = 0; side < 4; ++side) colors.Sides[side] = state.FontColor[static_cast<std::size_t>(side) + 1];
    return colors;
}

TRect MovedRect(const TRect& rect, TPoint by) {
    return TRect(rect.Left + by.X, rect.Top + by.Y, rect.Right + by.X, rect.Bottom + by.Y);
}

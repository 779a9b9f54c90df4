/*
 * Reads skin-wide colours from the sections GLOBALINFO, EDIT, SELECTION and MENUITEM, each with a
 * fallback. The global and edit colours are taken as the section has them, while the selection
 * colours test each value with Missing and move from SELECTION to MENUITEM to a system colour.
 */
#include "skin/core/data/SkinColors.h"

#include "skin/core/library/SkinConstants.h"

#include "ui/graphics/Colors.h"

namespace {

// System colour codes: 0xFF in the top byte marks a system colour and the low byte is its index.
// GlobalBackColor and GlobalHotColor resolve theirs through RgbOf, but kWindowText, kHighlight and
// kHighlightText are returned as codes, so callers of those functions must be able to take one.
constexpr std::uint32_t kSkinButtonFace = 0xFF00000F, kWindow = 0xFF000005, kWindowText = 0xFF000008,
                        kHighlight = 0xFF00000D, kHighlightText = 0xFF00000E;
constexpr std::int32_t kUnset = -1;
constexpr std::int32_t kSkinWhite = 0xFFFFFF;

const TSkGeneralData* NamedSectionOf(const TSkinContent& skin, const char* name) {
    int index = skin.FindSectionIndex(name);
    return index < 0 ? nullptr : &skin.GeneralData[static_cast<std::size_t>(index)];
}

std::uint32_t RgbOf(std::int32_t color) { return ColorToRGB(static_cast<TColor>(color)); }

// A stored key colour counts as missing too, since painters would treat it as transparent rather
// than as a colour.
bool Missing(std::int32_t color) { return color == kUnset || static_cast<std::uint32_t>(color) == KeyColorValue; }

// The hot entry is read only when the section has more than one state; otherwise a hot request
// gets the normal one.
const TSkGenState& StateOf(const TSkGeneralData& section, bool hot) {
    return section.StateProps[hot && section.StateCount > 1 ? HotState : NormalState];
}

}  // namespace

std::uint32_t GlobalBackColor(const TSkinContent& skin) {
    const TSkGeneralData* global = NamedSectionOf(skin, "GLOBALINFO");
    return global ? RgbOf(global->Color) : RgbOf(static_cast<std::int32_t>(kSkinButtonFace));
}

// Without the section the answer is KeyColorValue rather than a system colour, so a caller can
// tell that the skin names none.
std::uint32_t GlobalFontColor(const TSkinContent& skin) {
    const TSkGeneralData* global = NamedSectionOf(skin, "GLOBALINFO");
    return global ? RgbOf(global->FontColor[0]) : KeyColorValue;
}

std::uint32_t GlobalHotColor(const TSkinContent& skin) {
    const TSkGeneralData* global = NamedSectionOf(skin, "GLOBALINFO");
    return global ? RgbOf(global->HotColor) : RgbOf(static_cast<std::int32_t>(kWindow));
}

std::uint32_t EditFontColor(const TSkinContent& skin) {
    const TSkGeneralData* edit = NamedSectionOf(skin, "EDIT");
    return edit ? RgbOf(edit->StateProps[NormalState].FontColor[0]) : kWindowText;
}

std::uint32_t SelectionColor(const TSkinContent& skin, bool hot) {
    if (const TSkGeneralData* selection = NamedSectionOf(skin, "SELECTION")) {
        std::int32_t color = StateOf(*selection, hot).Color;
        if (!Missing(color)) return RgbOf(color);
    }
    if (const TSkGeneralData* item = NamedSectionOf(skin, "MENUITEM")) {
        // White in MENUITEM counts as no choice here and leads to kHighlight.
        if (!Missing(item->HotColor) && item->HotColor != kSkinWhite) return RgbOf(item->HotColor);
    }
    return kHighlight;
}

// Takes the same route as SelectionColor, except that a white MENUITEM font colour is accepted.
std::uint32_t SelectionFontColor(const TSkinContent& skin, bool hot) {
    if (const TSkGeneralData* selection = NamedSectionOf(skin, "SELECTION")) {
        std::int32_t color = StateOf(*selection, hot).FontColor[0];
        if (!Missing(color)) return static_cast<std::uint32_t>(color);
    }
    if (const TSkGeneralData* item = NamedSectionOf(skin, "MENUITEM")) {
        if (!Missing(item->HotFontColor[0])) return RgbOf(item->HotFontColor[0]);
    }
    return kHighlightText;
}

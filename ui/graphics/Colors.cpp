/*
 * Translates colour values to plain RGB, to text and back. A single table of names serves both
 * directions and also supplies the list of names, so an entry added there reaches all of them.
 * Values without a name are written as hexadecimal numbers, and text that is not a name is read as
 * a number.
 */
#include "ui/graphics/Colors.h"
#include "ui/graphics/ColorNames.h"

#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"

#include "platform/gdi/SystemColors.h"

#include <cstdio>
#include <utility>

namespace {

// Searched from the top, so where two names share a value ColorToString gives the earlier one,
// while both are still understood as input.
constexpr std::pair<TColor, const char*> kNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"}, {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

}  // namespace

// A top byte of 0xFF marks a system colour whose index is in the low byte: 0xFF00000F asks
// GetSysColor for index 15. With other values the top byte is dropped, so 0x02112233 becomes
// 0x00112233.
std::uint32_t ColorToRGB(TColor color) {
    auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) return platform::GetSysColor(static_cast<int>(bits & 0xFF));
    return bits & 0x00FFFFFFu;
}

std::string ColorToString(TColor color) {
    for (const auto& [value, name] : kNames)
        if (value == color) return name;
    char text[16];
    // Padded to eight digits, so 0x00123456 gives "$00123456"; with the final null that takes 10
    // of the 16 characters.
    std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
    return text;
}

// Ignores case. On false the output is left untouched, so the caller must test the result before
// using it.
bool IdentToColor(std::string_view ident, TColor& color) {
    for (const auto& [value, name] : kNames)
        if (AnsiSameText(name, ident)) {
            color = value;
            return true;
        }
    return false;
}

std::vector<std::string> ColorNames() {
    std::vector<std::string> names;
    for (const auto& entry : kNames) names.emplace_back(entry.second);
    return names;
}

TColor StringToColor(std::string_view text) {
    TColor color;
    // Names are tried first, and the variable is read only once IdentToColor has filled it.
    if (IdentToColor(text, color)) return color;
    return StrToInt(text);
}

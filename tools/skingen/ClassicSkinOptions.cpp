// The options text of the generated skins: 61 sections in a fixed order,
// with parent links, one-state sections and the values the program relies on.
#include "tools/skingen/ClassicSkinArt.h"

#include "tools/skingen/SkinLook.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A picture colour 0x00RRGGBB as the skin's decimal 0x00BBGGRR.
std::string BgrDecimal(std::uint32_t rgb) {
    // Red and blue trade places and green stays: 0x2E7DD0 becomes 0xD07D2E, written as 13663534.
    // The masks drop anything above bit 23, and a grey comes out unchanged.
    std::uint32_t v = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return std::to_string(v);
}

using TSkinKeys = std::vector<std::pair<std::string, std::string>>;

// One "[name]" block of the text. The keys are a vector of pairs and not a map, so they are
// written in the order they are listed here, with whatever SameWhenHot adds at the end.
struct Section {
    const char* name;
    TSkinKeys keys;
};

// "^" border mask in the master bitmap.
std::string Mask(int l, int t, int r, int b, int border, int frames, int maskMode, int flags) {
    // Eight five-character fields and four short ones make 48 characters with one-digit counts and
    // flags, so 64 leaves room. A longer text would be cut by snprintf, not overrun the buffer.
    char text[64];
    // The single border width is written four times, so Mask(36, 194, 48, 206, 3, 1, 0, 5) gives
    // "^0036^0194^0048^0206^0003^0003^0003^0003^1^0^5^0". Neighbouring boxes share an edge value,
    // as 0 to 48 and 48 to 96 for the tabs: r and b are where the next box may start.
    std::snprintf(text, sizeof text, "^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%d^%d^%d^0", l, t, r, b, border, border,
                  border, border, frames, maskMode, flags);
    return text;
}

// "@" glyph in the master bitmap.
std::string OptionGlyph(int l, int t, int r, int b, int frames) {
    char text[40];
    // The box covers all the frames side by side, so its width has to divide by the frame count:
    // OptionGlyph(192, 162, 219, 171, 3) is 27 wide, 9 for each frame, and gives
    // "@0192@0162@0219@0171@3@0".
    std::snprintf(text, sizeof text, "@%04d@%04d@%04d@%04d@%d@0", l, t, r, b, frames);
    return text;
}

// A section whose hot state looks as its normal one: the hot keys repeat
// the normal ones the section sets.
TSkinKeys SameWhenHot(TSkinKeys keys) {
    // Looks in the growing list, so a hot key the section already sets wins over the copy.
    // MENULINE brings its own HOTFONTCOLOR and gains only HOTCOLOR.
    auto has = [&keys](const std::string& key) {
        for (const auto& [name, value] : keys)
            if (name == key) return true;
        return false;
    };
    // The loop walks a copy because emplace_back may move the storage of keys, which would leave
    // the loop's references dangling.
    const TSkinKeys normal = keys;
    // Just these four names are repeated. Masks and gradients get no hot twin here, so a section
    // that needs one has to list it itself. A name that already starts with HOT matches none of
    // the four and is not doubled.
    for (const auto& [name, value] : normal)
        for (const char* key : {"COLOR", "FONTCOLOR", "TRANSPARENCY", "PATTERN"})
            if (name == key && !has("HOT" + name)) keys.emplace_back("HOT" + name, value);
    return keys;
}

// Values for the flags argument of Mask. They combine as bits: 5 is kStretchFrameOnly |
// kPaintCentre, a stretched frame with its middle drawn as well.
constexpr int kStretchAndFill = 5;
// Frames whose key-coloured middle must leave the section's colour or gradient showing.
constexpr int kStretchFrameOnly = 1;
// A frame drawn over the middle too, and one left out in the normal state.
constexpr int kPaintCentre = 4;
// Joined with kPaintCentre for MENUITEM, 4 | 2 = 6, so an item that is not hot draws no frame over
// the popup.
constexpr int kNoNormalState = 2;

}  // namespace

// Builds the palette and the shared masks first, then the table of sections, then joins the table
// into text. The look reaches only the colours: boxes, borders and frame counts are the same for
// each look, so the master bitmap has to keep its layout whatever the look. A change to a box here
// needs the same change in the drawn picture.
std::string SkinOptions(const TSkinLook& look) {
    // Recolour takes and returns 0x00RRGGBB, so the turn comes first and the byte swap last. A
    // colour written as plain digits skips the turn: Bgr(0) gives 0 in the classic look but
    // 15263976, a light grey, in Graphite.
    auto Bgr = [&look](std::uint32_t rgb) { return BgrDecimal(look.Recolour(rgb)); };
    // The names describe the classic look. Under InvertLightness white comes out as 0x212121 and
    // ink as a light colour, so the pairs of text and background keep their contrast.
    const std::string white = Bgr(0xFFFFFF), ink = Bgr(0x262A30), face = Bgr(0xF5F6F8), hot = Bgr(0xE9F2FC);
    const std::string accent = Bgr(0x2E7DD0), muted = Bgr(0x9AA1AA), line = Bgr(0xB9C0C9);
    // PanelColour is kept before the turn and so goes through Bgr like the other colours. The
    // classic 0xF2EFDF is written as 14675954.
    const std::string panel = Bgr(look.PanelColour);
    // Two colours and three fixed numbers parted by semicolons. In the classic look this reads
    // "16777215;15986926;100;1;0".
    const std::string buttonGradient = white + ";" + Bgr(0xEEF0F3) + ";100;1;0";
    const std::string panelGradient = Bgr(0xF7F8FA) + ";" + Bgr(0xEEF0F3) + ";100;1;0";
    // One mask for the four SCROLLBAR sections, so both halves of a track look alike in either
    // direction.
    const std::string track = Mask(36, 194, 48, 206, 3, 1, 0, kStretchAndFill);
    const std::string titleGradient = Bgr(0xF5F6F8) + ";" + Bgr(0xEEF0F3) + ";100;1;0";
    const std::string activeTitleGradient = Bgr(0xE9F2FC) + ";" + Bgr(0xD5E5F7) + ";100;1;0";
    // SPEEDBUTTON and SPEEDBUTTON_SMALL both write this mask. The box is 72 wide with three
    // frames, so each frame is 24 by 48.
    const std::string speedButtonMask = Mask(72, 32, 144, 80, 4, 3, 1, kStretchAndFill);
    // Shared by COMBOBOX and ALPHACOMBOBOX, which must show the same arrow.
    const std::string comboGlyph = OptionGlyph(192, 162, 219, 171, 3);
    // The sections that take no parent have their own copies of these.
    const TSkinKeys edit = {{"COLOR", white},      {"HOTCOLOR", white},       {"STATES", "1"},
                            {"FONTCOLOR", ink},    {"FADINGENABLED", "1"},
                            {"BORDERSMASK", Mask(72, 0, 104, 32, 3, 2, 1, kStretchAndFill)}};
    // A copy, because edit itself is still written for EDIT and ALPHAEDIT and must not gain a
    // glyph. COMBOBOX reaches the same set by naming EDIT as its parent.
    TSkinKeys alphaCombo = edit;
    alphaCombo.emplace_back("GLYPHMASK", comboGlyph);
    // Written for both TABTOP and RIBBONTAB, so a change here moves the two together. The other
    // three tab sections list their own keys and set no HOTFONTCOLOR.
    const TSkinKeys tabTop = {{"COLOR", Bgr(0xE9ECF0)}, {"HOTCOLOR", white}, {"FONTCOLOR", ink},
                              {"HOTFONTCOLOR", accent}, {"BORDERSMASK", Mask(0, 162, 48, 194, 4, 3, 1, kStretchAndFill)}};
    // The order here is the order in the text, and a parent may come after its child: TOOLBUTTON
    // names SPEEDBUTTON long before that section. Links can form a chain, as BUTTON_HUGE to
    // BUTTON_BIG to BUTTON. A child lists only what differs, so to be rid of a parent's value it
    // has to override it: PANEL_LOW sets GRADIENTDATA to "N/A" and GRADIENTPERCENT to 0 because
    // PANEL has a gradient.
    std::vector<Section> sections = {
        {"GLOBALINFO",
         {{"VERSION", "8"}, {"AUTHOR", "Velzar ground program"}, {"DESCRIPTION", ""}, {"COLOR", panel},
          {"HOTCOLOR", white}, {"MASTERBITMAP", "MASTER.BMP"}, {"FONTCOLOR", Bgr(0)}, {"TCLEFT", white},
          {"SHADOW1COLOR", "0"}, {"SHADOW1OFFSET", "1"}, {"SHADOW1BLUR", "1"}, {"BORDERCOLOR", Bgr(0x7587DD)},
          {"BISPACE", "2"}, {"BILEFT", "0"}, {"BIRIGHT", "0"}, {"BIVALIGN", "0"}, {"BIKEEPHUE", "2"},
          {"SUID", "{6C7F4E1A-3B2D-4F0E-9A51-C1A5E0B7D240}"}, {"GRIPIMAGE", OptionGlyph(60, 141, 72, 153, 1)},
          {"BOXCHECKED", OptionGlyph(45, 80, 90, 95, 3)}, {"BOXUNCHECKED", OptionGlyph(0, 80, 45, 95, 3)},
          {"BOXGRAYED", OptionGlyph(90, 80, 135, 95, 3)}, {"RADIOCHECKED", OptionGlyph(45, 96, 90, 111, 3)},
          {"RADIOUNCHECKED", OptionGlyph(0, 96, 45, 111, 3)}, {"SMALLCHECKED", OptionGlyph(33, 112, 66, 123, 3)},
          {"SMALLUNCHECKED", OptionGlyph(0, 112, 33, 123, 3)}, {"SMALLGRAYED", OptionGlyph(66, 112, 99, 123, 3)},
          {"BICONCLOSE", OptionGlyph(0, 124, 48, 140, 3)}, {"BICONHELP", OptionGlyph(192, 124, 240, 140, 3)},
          {"BICONMAX", OptionGlyph(48, 124, 96, 140, 3)}, {"BICONMIN", OptionGlyph(96, 124, 144, 140, 3)},
          {"BICONNORM", OptionGlyph(144, 124, 192, 140, 3)}, {"TITLEBUTTON", OptionGlyph(0, 141, 60, 161, 3)}}},
        {"TOOLBUTTON", {{"PARENTCLASS", "SPEEDBUTTON"}}},
        {"SPLITTER", {{"PARENTCLASS", "SPEEDBUTTON_SMALL"}}},
        // The line's own ink: a skin turning its colours over turns the text's too.
        {"MENULINE", SameWhenHot({{"COLOR", line}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", ink}})},
        {"SPEEDBUTTON_SMALL", {{"PARENTCLASS", "SPEEDBUTTON"}, {"BORDERSMASK", speedButtonMask}}},
        {"PANEL_LOW", {{"PARENTCLASS", "PANEL"}, {"GRADIENTDATA", "N/A"}, {"GRADIENTPERCENT", "0"},
                       {"BORDERSMASK", Mask(12, 194, 24, 206, 3, 1, 0, kStretchFrameOnly)}}},
        {"DIVIDER", SameWhenHot({{"COLOR", line}})},
        {"DIALOG", {{"PARENTCLASS", "FORM"}}},
        // Hot (focused or under the mouse) only the text and the mark change:
        // the parent shows behind them as in the normal state.
        {"RADIOBUTTON",
         {{"TRANSPARENCY", "100"}, {"HOTTRANSPARENCY", "100"}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", accent}}},
        {"CHECKBOX",
         {{"TRANSPARENCY", "100"}, {"HOTTRANSPARENCY", "100"}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", accent}}},
        {"EDIT", edit},
        {"PAGECONTROLBOTTOM", {{"PARENTCLASS", "PAGECONTROL"}}},
        {"PAGECONTROLRIGHT", {{"PARENTCLASS", "PAGECONTROL"}}},
        {"TABTOP", tabTop},
        {"TABBOTTOM", {{"COLOR", Bgr(0xE9ECF0)}, {"HOTCOLOR", white}, {"FONTCOLOR", ink},
                       {"BORDERSMASK", Mask(48, 162, 96, 194, 4, 3, 1, kStretchAndFill)}}},
        {"SCROLLBAR1V", SameWhenHot({{"COLOR", Bgr(0xF0F2F5)}, {"BORDERSMASK", track}})},
        {"SCROLLBAR2V", SameWhenHot({{"COLOR", Bgr(0xF0F2F5)}, {"BORDERSMASK", track}})},
        {"SCROLLBAR1H", SameWhenHot({{"COLOR", Bgr(0xF0F2F5)}, {"BORDERSMASK", track}})},
        {"SCROLLBAR2H", SameWhenHot({{"COLOR", Bgr(0xF0F2F5)}, {"BORDERSMASK", track}})},
        {"SPEEDBUTTON",
         {{"COLOR", panel}, {"HOTCOLOR", hot}, {"TRANSPARENCY", "100"}, {"HOTTRANSPARENCY", "0"},
          {"STATES", "3"}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", accent}, {"FADINGENABLED", "1"},
          {"FADINGITERATIONS", "5"}, {"FADINGINTERVALIN", "20"}, {"FADINGINTERVALOUT", "30"},
          {"BORDERSMASK", speedButtonMask}}},
        {"TRACKBAR", {{"TRANSPARENCY", "100"}, {"FADINGINTERVALIN", "20"}, {"FADINGINTERVALOUT", "30"},
                      {"SLIDERCHANNEL", Mask(48, 194, 60, 200, 2, 1, 0, kStretchAndFill)},
                      {"SLIDERMASK", Mask(60, 194, 96, 212, 4, 3, 0, kStretchAndFill)},
                      {"SLIDERVMASK", Mask(96, 194, 150, 206, 4, 3, 0, kStretchAndFill)}}},
        {"SCROLLBTNBOTTOM", {{"BORDERSMASK", Mask(199, 0, 235, 24, 4, 3, 1, kStretchAndFill)},
                             {"GLYPHMASK", OptionGlyph(172, 9, 199, 18, 3)}}},
        {"SCROLLBTNLEFT", {{"BORDERSMASK", Mask(199, 0, 235, 24, 4, 3, 1, kStretchAndFill)},
                           {"GLYPHMASK", OptionGlyph(172, 18, 199, 27, 3)}}},
        {"SCROLLBTNRIGHT", {{"BORDERSMASK", Mask(199, 0, 235, 24, 4, 3, 1, kStretchAndFill)},
                            {"GLYPHMASK", OptionGlyph(172, 27, 199, 36, 3)}}},
        {"SCROLLBTNTOP", {{"BORDERSMASK", Mask(199, 0, 235, 24, 4, 3, 1, kStretchAndFill)},
                          {"GLYPHMASK", OptionGlyph(172, 0, 199, 9, 3)}}},
        {"SCROLLSLIDERH", {{"BORDERSMASK", Mask(136, 0, 172, 24, 4, 3, 1, kStretchAndFill)}}},
        {"SCROLLSLIDERV", {{"BORDERSMASK", Mask(136, 0, 172, 24, 4, 3, 1, kStretchAndFill)}}},
        {"PANEL", {{"COLOR", panel}, {"GRADIENTDATA", panelGradient}, {"GRADIENTPERCENT", "100"},
                   {"FONTCOLOR", ink}, {"STATES", "3"}, {"HOTCOLOR", panel},
                   {"BORDERSMASK", Mask(0, 194, 12, 206, 3, 1, 0, kStretchFrameOnly)}}},
        {"COMBOBOX", {{"PARENTCLASS", "EDIT"}, {"GLYPHMASK", comboGlyph}}},
        {"GROUPBOX", SameWhenHot({{"TRANSPARENCY", "100"}, {"FONTCOLOR", ink},
                      {"BORDERSMASK", Mask(24, 48, 36, 60, 4, 1, 0, 4)}})},
        {"DRAGBAR", {{"PARENTCLASS", "PANEL"}}},
        {"FORM",
         {{"COLOR", panel}, {"HOTCOLOR", panel}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", ink},
          {"BORDERSMASK", Mask(104, 0, 136, 16, 4, 2, 0, kStretchAndFill)}, {"BICONCLOSE", OptionGlyph(0, 124, 48, 140, 3)},
          {"BICONMAX", OptionGlyph(48, 124, 96, 140, 3)}, {"BICONMIN", OptionGlyph(96, 124, 144, 140, 3)},
          {"BICONNORM", OptionGlyph(144, 124, 192, 140, 3)}, {"BICONHELP", OptionGlyph(192, 124, 240, 140, 3)}}},
        {"TABLEFT", {{"COLOR", Bgr(0xE9ECF0)}, {"HOTCOLOR", white}, {"FONTCOLOR", ink},
                     {"BORDERSMASK", Mask(96, 162, 144, 194, 4, 3, 1, kStretchAndFill)}}},
        {"TABRIGHT", {{"COLOR", Bgr(0xE9ECF0)}, {"HOTCOLOR", white}, {"FONTCOLOR", ink},
                      {"BORDERSMASK", Mask(144, 162, 192, 194, 4, 3, 1, kStretchAndFill)}}},
        {"PAGECONTROL", SameWhenHot({{"COLOR", white}, {"BORDERSMASK", Mask(24, 48, 36, 60, 4, 1, 0, 4)}})},
        {"PAGECONTROLLEFT", {{"PARENTCLASS", "PAGECONTROL"}}},
        {"STATUSBAR", SameWhenHot({{"COLOR", Bgr(0xEEF0F3)}, {"FONTCOLOR", Bgr(0x4A5360)},
                       {"BORDERSMASK", Mask(24, 194, 36, 206, 3, 1, 0, kStretchFrameOnly)}})},
        // A menu item shows the popup under it until it is hot.
        {"MENUITEM", {{"COLOR", white}, {"HOTCOLOR", hot}, {"TRANSPARENCY", "100"}, {"HOTTRANSPARENCY", "0"},
                      {"FONTCOLOR", ink}, {"HOTFONTCOLOR", ink},
                      {"BORDERSMASK", Mask(12, 48, 24, 60, 4, 1, 0, kPaintCentre | kNoNormalState)}}},
        {"FORMTITLE", {{"COLOR", Bgr(0xEEF0F3)}, {"GRADIENTDATA", titleGradient}, {"GRADIENTPERCENT", "100"},
                       {"FONTCOLOR", muted}, {"HOTCOLOR", Bgr(0xE4E9F0)}, {"HOTGRADIENTDATA", activeTitleGradient},
                       {"HOTGRADIENTPERCENT", "100"}, {"HOTFONTCOLOR", ink}}},
        {"GAUGE", {{"PARENTCLASS", "PANEL"}, {"TRANSPARENCY", "0"}, {"STATES", "1"}}},
        {"BUTTON",
         {{"COLOR", Bgr(0xDEEDFF)}, {"HOTCOLOR", white}, {"FONTCOLOR", ink}, {"HOTFONTCOLOR", accent},
          {"GRADIENTDATA", buttonGradient}, {"GRADIENTPERCENT", "100"}, {"HOTGRADIENTDATA", "N/A"},
          {"FADINGENABLED", "1"}, {"FADINGITERATIONS", "5"}, {"FADINGINTERVALIN", "20"},
          {"FADINGINTERVALOUT", "30"}, {"SHOWFOCUS", "1"}, {"BORDERSMASK", Mask(0, 0, 72, 48, 5, 3, 1, kStretchAndFill)}}},
        {"PROGRESSH", SameWhenHot({{"COLOR", accent}, {"BORDERSMASK", Mask(36, 48, 48, 60, 4, 1, 0, 4)}})},
        {"PROGRESSV", SameWhenHot({{"COLOR", accent}, {"BORDERSMASK", Mask(48, 48, 60, 60, 4, 1, 0, 4)}})},
        {"BUTTON_BIG", {{"PARENTCLASS", "BUTTON"}}},
        {"ALPHAEDIT", edit},
        {"BAR", SameWhenHot({{"COLOR", face}})},
        {"BARPANEL", SameWhenHot({{"COLOR", face}})},
        {"WEBBUTTON", {{"TRANSPARENCY", "100"}, {"FONTCOLOR", accent}, {"HOTFONTCOLOR", Bgr(0x1B5FA8)}}},
        {"BARTITLE", SameWhenHot({{"COLOR", Bgr(0xE4E9F0)}, {"FONTCOLOR", ink}})},
        {"MAINMENU", {{"COLOR", face}, {"FONTCOLOR", ink}, {"STATES", "1"}}},
        {"ICOLINE", SameWhenHot({{"COLOR", Bgr(0xEEF0F3)}})},
        {"EXTRALINE", SameWhenHot({{"COLOR", Bgr(0xE4E9F0)}, {"FONTCOLOR", muted}})},
        {"GRIPH", SameWhenHot({{"BORDERSMASK", "N/A"}, {"PATTERN", "~0072~0141~0078~0147~10~0"}})},
        {"HINT", SameWhenHot({{"COLOR", Bgr(0xFFFDF2)}, {"FONTCOLOR", ink},
                  {"BORDERSMASK", Mask(0, 48, 12, 60, 4, 1, 0, 4)}})},
        {"BUTTON_HUGE", {{"PARENTCLASS", "BUTTON_BIG"}, {"BORDERSMASK", "!BUTTONHUGE.BMP!3!1!0!0032!0032!0032!0032!5"}}},
        {"DIVIDERV", SameWhenHot({{"COLOR", line}})},
        {"ALPHACOMBOBOX", alphaCombo},
        {"SELECTION", {{"COLOR", accent}, {"HOTCOLOR", accent}, {"FONTCOLOR", white}, {"HOTFONTCOLOR", white}}},
        {"TOOLBAR", {{"COLOR", face}, {"STATES", "1"}}},
        {"RIBBONPAGE", SameWhenHot({{"COLOR", Bgr(0xF7F8FA)}})},
        {"RIBBONTAB", tabTop},
    };
    std::string text;
    // Nothing is escaped, so no name or value may hold a line break. DIVIDER comes out in the
    // classic look as "[DIVIDER]", "COLOR=13222073" and "HOTCOLOR=13222073", each line ended by CR
    // LF.
    for (const Section& s : sections) {
        text += "[" + std::string(s.name) + "]\r\n";
        // An empty value still gets its line, as "DESCRIPTION=".
        for (const auto& [key, value] : s.keys) text += key + "=" + value + "\r\n";
    }
    return text;
}

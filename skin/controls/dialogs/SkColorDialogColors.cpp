// The colour window's state: the current colour in every part, the field,
// the strip, the editors and the palettes.

#include "skin/controls/dialogs/SkColorDialogForm.h"

#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/utils/SkinText.h"

#include "ui/controls/Shape.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/dialogs/ColorDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The top channel value, which is also where each strip channel starts, since the ramp begins at
// white.
constexpr int kMaxChannel = 255;
// The modulus that reduces a typed red, green or blue number to one byte. It is a double because
// std::fmod takes doubles.
constexpr double kChannelValues = 256;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLargestColor = 0xFFFFFF;
constexpr int kLastHue = 359;
constexpr double kPercent = 100;
// How far each channel of a strip row may lie from a colour for the row to stand for it.
constexpr double kStripMatch = 2;
// Near-white and near-black upper rows snap to the channel's end.
constexpr double kSnapLow = 3, kSnapHigh = 253;

std::uint32_t ColorOfChannels(const double c[3]) {
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(c[0]) | (byte(c[1]) << 8) | (byte(c[2]) << 16);
}

// The strip's channels at `row` (of `height`) for `base`, each step rounded
// and held as the strip is painted; the upper rows snap near their ends.
std::uint32_t SteppedStripColor(std::uint32_t base, int row, int height) {
    // For the 260-pixel strip, upper is 129 and half is 130. Steps 0 to 128 lead from white
    // towards base and the other 131 lead from base towards black.
    const int upper = (height - 1) / 2;
    const double half = height / 2.0;
    double c[3] = {kMaxChannel, kMaxChannel, kMaxChannel};
    // Walks down from white on each call because a row's value depends on the rounding of all the
    // rows above it; a direct multiplication would give other colours. With half at 130, a channel
    // of 200 loses 55/130 = 0.42 a step, rounds back to 255 and stays there until the lower part,
    // where 200/130 = 1.54 takes it to 253, then 251.
    for (int step = 0; step <= row; ++step)
        for (int i = 0; i < 3; ++i) {
            const int b = ChannelOf(base, 8 * i);
            c[i] -= step < upper ? (kMaxChannel - b) / half : b / half;
            c[i] = std::clamp<double>(std::round(c[i]), 0, kMaxChannel);
        }
    // Applied after the walk, so it alters the returned row without feeding into the steps below.
    // Both comparisons are strict: 253 stays 253 and 254 becomes 255.
    if (row < upper)
        for (double& v : c) v = v < kSnapLow ? 0 : v > kSnapHigh ? kMaxChannel : v;
    return ColorOfChannels(c);
}

}  // namespace

// The swatch's brush is where the current colour is stored, so code that reads it must run after
// the brush has been set.
std::uint32_t TSkColorDialogForm::CurrentColor() const {
    return ColorToRGB(SelectedPanel->Brush()->Color());
}

std::uint32_t TSkColorDialogForm::StripColor(int row) const {
    const int height = GradPanel->Height();
    // Without the upper bound, the walk would run past the last row and give dark colours instead
    // of white.
    if (row < 0 || row >= height) return kWhite;
    return SteppedStripColor(BaseColor, row, height);
}

// Follows the ramp of SteppedStripColor but without rounding, clamping or snapping, so the row
// found for a strip colour can differ from the row it was taken from. For a pure red base and a
// height of 260, red 128 is first matched at row 192, where the ramp stands at 129.5.
int TSkColorDialogForm::GetColorCoord(std::uint32_t color) const {
    const int height = GradPanel->Height();
    const int upper = (height - 1) / 2;
    const double half = height / 2.0;
    double c[3] = {kMaxChannel, kMaxChannel, kMaxChannel};
    for (int row = 0; row < height; ++row) {
        bool near = true;
        for (int i = 0; i < 3; ++i) {
            const int b = ChannelOf(BaseColor, 8 * i);
            c[i] -= row < upper ? (kMaxChannel - b) / half : b / half;
            // The tolerance also covers what the upper part leaves over: after 129 steps of
            // 255/130, a channel whose base is 0 still stands at 1.96, not 0.
            near = near && std::abs(c[i] - ChannelOf(color, 8 * i)) <= kStripMatch;
        }
        if (near) return row;
    }
    // The same answer as a match in the top row, so a caller cannot tell "not found" from white.
    return 0;
}

// Leaves out the editors the user is typing in, whose text would otherwise be replaced under the
// caret. Callers hold refreshing_ up, which makes the change handlers of the editors written here
// return at once.
void TSkColorDialogForm::WriteEditors(std::uint32_t color) {
    if (!rgbSource_) {
        skREdit->SetValue(ChannelOf(color, 0));
        skGEdit->SetValue(ChannelOf(color, 8));
        skBEdit->SetValue(ChannelOf(color, 16));
    }
    if (!decimalSource_) skEditDecimal->SetValue(static_cast<double>(color));
    if (!hexSource_) skEditHex->SetText(ColorToHex(static_cast<TColor>(color)));
}

// The common path for the editors, the palettes, the strip and the dialog's initial colour. It
// stores the colour in the swatch first, because RefreshStrip and SyncPaletteSelection read it
// back through CurrentColor.
void TSkColorDialogForm::SetCurrentColor(std::uint32_t color) {
    color &= kLargestColor;
    // The earlier value is restored rather than false, so a call made while an outer update holds
    // the flag does not drop that guard early.
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    ScopeExit done([this, wasRefreshing] { refreshing_ = wasRefreshing; });
    SelectedPanel->Brush()->SetColor(static_cast<TColor>(color));
    // A strip row changes neither hue nor saturation. Deriving them again from a white or black
    // row would lose the hue, and with it the ramp being dragged over.
    if (!fromStrip_) {
        TSkHsv hsv;
        ColorToHsv(color, hsv);
        Hue = hsv.Hue;
        Saturation = hsv.Saturation;
        Brightness = hsv.Value;
        // The base is the colour at full brightness; the strip supplies the way to white above it
        // and to black below it.
        BaseColor = HsvToColor(Hue, Saturation, 1);
    }
    const int height = GradPanel->Height();
    const double half = height / 2.0;
    if (!hsvSource_) {
        skHEdit->SetValue(Hue);
        if (!fromStrip_) {
            skSEdit->SetValue(std::round(Saturation * kPercent));
            skVEdit->SetValue(std::round(Brightness * kPercent));
        } else if (StripRow < 0 || StripRow >= height) {
            // Off the strip the colour is white, and the percentages say so.
            skSEdit->SetValue(0);
            skVEdit->SetValue(kPercent);
        } else if (StripRow < height / 2) {
            // With a saturation of 0.8 and a height of 260, row 64 shows 0.8 * 100 * 2 * 65 / 260
            // = 40, and row 129 reaches the full 80.
            skSEdit->SetValue(std::round(Saturation * kPercent * 2 * (StripRow + 1) / height));
        } else {
            // Falls from 100 at mid-strip: with a height of 260, row 195 lies 65 of 130 below the
            // middle and shows 50.
            skVEdit->SetValue(std::round((1 - std::abs(StripRow - half) / half) * kPercent));
        }
    }
    WriteEditors(color);
    // On a 260 by 260 field, hue 180 and saturation 0.25 put the marker at (130, 195). The field
    // is not repainted here; EditorChanged and MainPalChange invalidate it after this method
    // returns.
    if (!fromStrip_)
        SpectrumMarker = TPoint{ColorPanel->Width() * Hue / 360,
                                static_cast<int>(std::lround((1 - Saturation) * ColorPanel->Height()))};
    RefreshStrip();
    SyncPaletteSelection();
}

// Takes hue from x and saturation from y, and keeps StripRow: the new colour is whatever the strip
// shows at the marker's row once its base has changed.
void TSkColorDialogForm::SetFromSpectrum(int x, int y) {
    const int width = ColorPanel->Width(), height = ColorPanel->Height();
    x = std::clamp(x, 0, width - 1);
    // The height itself is allowed, unlike the width, so that the bottom edge can reach a
    // saturation of exactly 0.
    y = std::clamp(y, 0, height);
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    ScopeExit done([this, wasRefreshing] { refreshing_ = wasRefreshing; });
    // On a 260-pixel field, x = 65 gives hue 90. The cap matters on wider fields, where the last
    // column could round to 360.
    Hue = std::min(kLastHue, static_cast<int>(std::lround(x * 360.0 / width)));
    Saturation = 1 - static_cast<double>(y) / height;
    BaseColor = HsvToColor(Hue, Saturation, 1);
    const double half = GradPanel->Height() / 2.0;
    skHEdit->SetValue(Hue);
    skSEdit->SetValue(std::round(Saturation * kPercent));
    skVEdit->SetValue(StripRow < GradPanel->Height() / 2 ? kPercent
                                                         : std::round((1 - std::abs(StripRow - half) / half) * kPercent));
    GradPanel->Invalidate();
    // Must follow the new BaseColor, which StripColor reads.
    const std::uint32_t color = StripColor(StripRow);
    SelectedPanel->Brush()->SetColor(static_cast<TColor>(color));
    WriteEditors(color);
    // Placed from the whole-number hue, so it can lie a pixel left of the click: on a 260-pixel
    // field, x = 100 gives hue 138, which maps back to 99.
    SpectrumMarker = TPoint{width * Hue / 360, static_cast<int>(std::lround((1 - Saturation) * height))};
    ColorPanel->Invalidate();
    SyncPaletteSelection();
}

// StripRow and fromStrip_ are set before SetCurrentColor, which picks the percentage to write from
// the row and keeps Hue, Saturation and BaseColor because of the flag.
void TSkColorDialogForm::SetFromStrip(int row) {
    StripRow = row;
    fromStrip_ = true;
    ScopeExit done([this] { fromStrip_ = false; });
    SetCurrentColor(StripColor(row));
    // Off the strip the colour is white, whose row the marker then shows.
    StripRow = row >= 0 && row < GradPanel->Height() ? row : GetColorCoord(CurrentColor());
    InvalidateMarkerBand();
}

void TSkColorDialogForm::RefreshStrip() {
    GradPanel->Invalidate();
    // A row chosen on the strip is kept, as a search could move the marker to an earlier row of
    // nearly the same colour.
    if (!fromStrip_) StripRow = GetColorCoord(CurrentColor());
    InvalidateMarkerBand();
}

// Drops a palette selection whose cell no longer shows the current colour. Should clearing it
// raise a change event, MainPalChange returns on the negative index.
void TSkColorDialogForm::SyncPaletteSelection() {
    const TColor current = static_cast<TColor>(CurrentColor());
    if (MainPal->ItemIndex() >= 0 && MainPal->SelectedColor() != current) MainPal->SetItemIndex(-1);
    if (AddPal->ItemIndex() >= 0 && AddPal->SelectedColor() != current) {
        // Read before the selection is cleared: the cell just left becomes the next one that
        // skBitBtn3Click overwrites.
        NextCustomSlot = AddPal->ItemIndex();
        AddPal->SetItemIndex(-1);
    }
}

// Editors

void TSkColorDialogForm::EditorChanged(bool& source, std::uint32_t color) {
    // source is one of the four ...Source_ flags, passed by reference. While it is up,
    // SetCurrentColor leaves the editor being typed in alone; the scope guard lowers it again.
    source = true;
    ScopeExit done([&source] { source = false; });
    SetCurrentColor(color);
    // Typing ends a main palette selection even when the typed colour equals the selected cell.
    MainPal->SetItemIndex(-1);
    ColorPanel->Invalidate();
}

void TSkColorDialogForm::skEditHexChange(TObject*) {
    if (refreshing_) return;
    std::string text = skEditHex->Text();
    // The editor shows its digits in upper case, pasted ones too.
    if (const std::string upper = AnsiUpperCase(text); upper != text) {
        const int caret = skEditHex->SelStart();
        // Keeps the SetText below from entering this handler again. The flag is known to be false
        // here, so a plain reset is enough, and it is down again before EditorChanged runs.
        refreshing_ = true;
        ScopeExit done([this] { refreshing_ = false; });
        skEditHex->SetText(upper);
        skEditHex->SetSelStart(caret);
        text = upper;
    }
    // The mask fills empty positions with spaces, so the number ends at the first one. Without a
    // space, find gives npos and substr keeps the whole text. Two digits such as "FF" count as
    // 0000FF.
    text = text.substr(0, text.find(' '));
    const auto value = static_cast<std::uint32_t>(HexToInt64(text)) & kLargestColor;
    EditorChanged(hexSource_, ReverseRgb(value));
}

// The number is the packed colour itself, with red in the low byte: 255 is pure red. -5 becomes 0,
// and anything above 16777215 becomes white.
void TSkColorDialogForm::skEditDecimalChange(TObject*) {
    if (refreshing_) return;
    const double value = std::clamp<double>(std::round(skEditDecimal->Value()), 0, kLargestColor);
    EditorChanged(decimalSource_, static_cast<std::uint32_t>(value));
}

// Serves all three editors and reads all of them whichever changed. A hue of 400 counts as 359 and
// a saturation of 150 as 100. With hsvSource_ up the typed numbers stay, as values worked back
// from the rounded colour could differ.
void TSkColorDialogForm::skHEditChange(TObject*) {
    if (refreshing_) return;
    const double hue = std::clamp<double>(std::round(skHEdit->Value()), 0, kLastHue);
    const double saturation = std::clamp<double>(skSEdit->Value(), 0, kPercent) / kPercent;
    const double value = std::clamp<double>(skVEdit->Value(), 0, kPercent) / kPercent;
    EditorChanged(hsvSource_, HsvToColor(hue, saturation, value));
}

void TSkColorDialogForm::skREditChange(TObject*) {
    if (refreshing_) return;
    // Each channel is the low byte of its rounded number, as the editor shows it.
    std::uint32_t color = 0;
    int shift = 0;
    for (TSkCurrencyEdit* edit : {skREdit, skGEdit, skBEdit}) {
        double lowByte = std::fmod(std::round(edit->Value()), kChannelValues);
        // std::fmod keeps the sign of its first operand: -1 stays -1 and becomes 255 here, while
        // 300 has already become 44.
        if (lowByte < 0) lowByte += kChannelValues;
        color |= static_cast<std::uint32_t>(lowByte) << shift;
        shift += 8;
    }
    EditorChanged(rgbSource_, color);
}

// Palettes

void TSkColorDialogForm::MainPalChange(TObject* sender) {
    // Both palettes share this handler, so the sender tells which one changed. A cleared selection
    // also ends here and must not touch the colour.
    auto* palette = dynamic_cast<TSkColorsPanel*>(sender);
    if (!palette || palette->ItemIndex() < 0) return;
    // The text of an unused user cell. The test is on the text, so a cell holding white counts as
    // unused too.
    if (palette == AddPal && palette->Colors()->Strings(palette->ItemIndex()) == "FFFFFF") return;
    SetCurrentColor(ColorToRGB(palette->SelectedColor()));
    ColorPanel->Invalidate();
}

void TSkColorDialogForm::skBitBtn3Click(TObject*) {
    TStrings& cells = *AddPal->Colors();
    const int last = static_cast<int>(AddPal->ColorItems().size()) - 1;
    int target = AddPal->ItemIndex();
    if (target < 0) {
        // With 16 cells the slot runs from 0 to 15 and then stays at 15, so later additions
        // replace the last cell. A selected cell is replaced in place and does not advance the
        // slot.
        target = std::min(NextCustomSlot, last);
        if (NextCustomSlot < last) ++NextCustomSlot;
    }
    cells.SetString(target, skEditHex->Text());
    // The cells are edited as text, so the palette has to rebuild its colours from the lines
    // before it repaints.
    AddPal->UpdateColors();
    AddPal->Invalidate();
}

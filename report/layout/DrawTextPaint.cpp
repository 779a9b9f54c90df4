/*
 * Draws the laid-out lines on a device canvas; with wysiwyg on, they take the room measured at 600
 * dpi, whatever the device font's own widths come to. Paint sets up the device font, finds where
 * the block starts from the rectangle, the turn and the vertical alignment, and steps from line to
 * line. PaintLine aligns one line and writes it as runs of equal style. The differences between
 * measured and device sizes are spread over the line steps and over the characters. The text must
 * be loaded first; the canvas font is put back at the end.
 */
#include "report/layout/DrawText.h"

#include "report/layout/detail/SelectedFont.h"
#include "report/text/Utf16Text.h"
#include "ui/core/ScopeGuards.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/TextOut.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double kPaintPointsPerInch = 72;
constexpr int kFullTurn = 360, kQuarter = 90, kHalf = 180, kThreeQuarters = 270;
constexpr int kTenthsPerDegree = 10;

double Radians(int degrees) { return degrees * std::numbers::pi / kHalf; }

// Falls back to 96 when the device reports nothing usable, since Paint and PaintLine divide by the
// result.
int Resolution(TCanvas& canvas, int index) {
    const int dpi = platform::GetDeviceCaps(canvas.Handle(), index);
    return dpi > 0 ? dpi : TrpDrawText::ScrPPI;
}

// The no-break space counts too: it stretches in justified text, although WrapParagraph does not
// break a line there.
bool Blank(char16_t c) { return c == u' ' || c == u'\u00A0'; }

// In device pixels: x and y are where the first line starts, length runs along the lines, and
// cross is the room across them, which vertical alignment compares with the height of the text.
struct Block {
    int x = 0, y = 0, length = 0, cross = 0;
};

// Where the first line starts, how long lines are and how much room the
// block has across them, for the rectangle and the turn.
Block PlaceBlock(const TRect& r, int angle, int total) {
    const double s = std::abs(std::sin(Radians(angle))), c = std::abs(std::cos(Radians(angle)));
    // The part of the width that the tilted block's own thickness takes is removed before
    // dividing: width 200, total 20 at 30 degrees gives (200 - 10) / 0.866 = 219. Near a right
    // angle the cosine can be tiny rather than zero; LayoutPixels then holds the huge quotient,
    // and the right-angle cases below do not use it.
    const int slanted = c == 0 ? 0 : LayoutPixels((r.Width() - s * total) / c);
    Block b;
    // Expects an angle from 0 to 359. At right angles the block starts in a corner of the
    // rectangle; at 90 degrees that is the bottom left, with height as the line length and width
    // as the room across.
    if (angle == 0) b = {r.Left, r.Top, r.Width(), r.Height()};
    else if (angle < kQuarter) {
        b = {r.Left, r.Top + LayoutPixels(s * slanted), slanted, 0};
        b.cross = total + r.Bottom - b.y - LayoutPixels(c * total);
    } else if (angle == kQuarter) b = {r.Left, r.Bottom, r.Height(), r.Width()};
    else if (angle < kHalf)
        b = {LayoutPixels(c * slanted) + r.Left, r.Bottom, slanted, total + r.Height() - LayoutPixels(c * total + s * slanted)};
    else if (angle == kHalf) b = {r.Right, r.Bottom, r.Width(), r.Height()};
    else if (angle < kThreeQuarters) {
        b = {r.Right, r.Bottom - LayoutPixels(s * slanted), slanted, 0};
        b.cross = total + b.y - r.Top - LayoutPixels(c * total);
    } else if (angle == kThreeQuarters) b = {r.Right, r.Top, r.Height(), r.Width()};
    else b = {LayoutPixels(s * total) + r.Left, r.Top, slanted, total + r.Height() - LayoutPixels(s * slanted + c * total)};
    return b;
}

// The direction the block moves in for vertical alignment: the true one at
// right angles, straight down (or up when upside down) between them.
void CrossDirection(int angle, double& cosine, double& sine) {
    if (angle % kQuarter == 0) {
        // Rounding gives exactly 0, 1 or -1; the computed cosine of 90 degrees is a tiny fraction
        // instead of zero.
        cosine = std::round(std::cos(Radians(angle)));
        sine = std::round(std::sin(Radians(angle)));
        return;
    }
    cosine = angle > kQuarter && angle < kThreeQuarters ? -1 : 1;
    sine = 0;
}

// Adds `amount` (its sign kept) to the chosen widths: evenly, the remainder by halving.
void Spread(std::vector<int>& widths, const std::vector<std::size_t>& at, int amount) {
    if (amount == 0 || at.empty()) return;
    const int unit = amount < 0 ? -1 : 1;
    const int count = std::abs(amount);
    const int each = count / static_cast<int>(at.size());
    // Shares are worked out as positive numbers and take the sign at the end: -7 over three widths
    // gives shares 3, 2 and 2, which are then subtracted.
    std::vector<int> shares(at.size(), each);
    SpreadIncrements(shares, 0, static_cast<int>(at.size()) - 1, 1, count % static_cast<int>(at.size()));
    for (std::size_t k = 0; k < at.size(); ++k) widths[at[k]] += unit * shares[k];
}

// Adds `amount` (its sign kept) to the widths of the blanks: an even share
// each, and one unit more to each of the first blanks for what is left.
void Justify(std::vector<int>& widths, const std::vector<std::size_t>& blanks, int amount) {
    if (amount == 0 || blanks.empty()) return;
    const int unit = amount < 0 ? -1 : 1;
    const int count = std::abs(amount);
    const int blankCount = static_cast<int>(blanks.size());
    // Seven pixels over three blanks add 3, 2 and 2.
    for (int k = 0; k < blankCount; ++k)
        widths[blanks[static_cast<std::size_t>(k)]] += unit * (count / blankCount + (k < count % blankCount ? 1 : 0));
}

}  // namespace

// Halves the range and the count together until one unit is left, which goes to the last slot of
// the lower half: 3 units over 4 slots give 1, 0, 1, 1. The count must not exceed the number of
// slots, because a range of one slot has an empty upper half and units sent there are lost; Spread
// passes a remainder, which is always smaller.
void SpreadIncrements(std::vector<int>& a, int lo, int hi, int unit, int count) {
    if (count <= 0 || lo > hi) return;
    // At least 1, or a single slot would be addressed as lo - 1.
    const int half = std::max(1, (hi - lo + 1) / 2);
    if (count == 1) {
        a[static_cast<std::size_t>(lo + half - 1)] += unit;
        return;
    }
    SpreadIncrements(a, lo, lo + half - 1, unit, count / 2);
    SpreadIncrements(a, lo + half, hi, unit, count - count / 2);
}

void TrpDrawText::Paint(TCanvas& canvas, TrpHAlign hAlign, TrpVAlign vAlign) {
    if (lines_.empty() || tags_.Count() == 0) return;
    measure_->Lock();
    ScopeExit unlockMeasure([this] { measure_->Unlock(); });
    TFont& font = *canvas.Font();
    TFont saved;
    saved.Assign(&font);
    // Runs on every way out, so the caller's font survives the heights, styles, colours and
    // orientation set below.
    ScopeExit restoreFont([&] { font.Assign(&saved); });

    const bool printer = TargetIsPrinter(canvas);
    const int dpiY = Resolution(canvas, platform::LOGPIXELSY);
    // Ten points on the screen at scale 1 give 10 * 96 / 72 = 13.3, so -13; on a 600 dpi printer
    // at print scale 1 they give -83.
    auto heightFor = [&](int size) {
        return printer ? -LayoutPixels(dpiY * size * printScale_ / kPaintPointsPerInch)
                       : -LayoutPixels(size * scaleY_ * ScrPPI / kPaintPointsPerInch);
    };
    font.Assign(measure_->Font());
    font.SetHeight(heightFor(fontSize_));
    const TrpHTMLTags& firstTags = tags_.Line(0);
    if (!firstTags.empty() && firstTags.front().StyleChange) {
        font.SetStyle(firstTags.front().Style);
        font.SetColor(firstTags.front().Color);
        font.SetHeight(heightFor(firstTags.front().Size));
    }
    // The font takes its turn in tenths of a degree, so 45 degrees is 450.
    font.SetOrientation(rotation_ * kTenthsPerDegree);

    const int n = static_cast<int>(lines_.size());
    const int hT = -font.Height(), hM = -MeasureFontHeight();
    int total = 0;
    if (printer) {
        const double f = static_cast<double>(DefPPI) / dpiY / printScale_;
        total = LayoutPixels((lineSpacing_ * scaleY_ * f * n + static_cast<double>(hM) * n) / f);
    } else {
        const double f = static_cast<double>(DefPPI) / ScrPPI;
        total = LayoutPixels((lineSpacing_ * f * n + static_cast<double>(hM) * n) / f * scaleY_);
    }
    const int gap = LayoutPixels(lineSpacing_ * scaleY_);
    // What rounding the font to whole pixels loses or gains over the block. Ten lines of 10 points
    // at scale 1 without spacing should take 830 / 6.25 = 133 pixels, but ten device lines of 13
    // take 130, so 3 pixels are left to share out.
    const int extra = wysiwyg_ ? LayoutPixels(total - static_cast<double>(n) * (hT + gap)) : 0;

    // UseOptions keeps the sign of a turn, so -90 is folded to 270 here before the cases are
    // compared.
    const int angle = (rotation_ + kFullTurn) % kFullTurn;
    Block block = PlaceBlock(drawRect_, angle, total);
    double crossCos = 1, crossSin = 0;
    CrossDirection(angle, crossCos, crossSin);
    // Negative when the text is taller than the block; bottom alignment of unturned text then
    // starts above the top edge.
    const int room = block.cross - total;
    if (vAlign == TrpVAlign::vaBottom) {
        block.y += LayoutPixels(crossCos * room);
        block.x += LayoutPixels(room * crossSin);
    } else if (vAlign == TrpVAlign::vaCenter) {
        block.y += LayoutPixels(crossCos * room / 2);
        block.x += LayoutPixels(room * crossSin / 2);
    }

    // One step fewer than there are lines. For a single line the list is empty and Spread does
    // nothing.
    std::vector<int> steps(static_cast<std::size_t>(std::max(0, n - 1)), gap + hT);
    std::vector<std::size_t> everyStep(steps.size());
    std::iota(everyStep.begin(), everyStep.end(), std::size_t{0});
    Spread(steps, everyStep, extra);

    platform::SetBkMode(canvas.Handle(), platform::TRANSPARENT);
    const double cosine = std::cos(Radians(rotation_)), sine = std::sin(Radians(rotation_));
    int x = block.x, y = block.y;
    for (int i = 0; i < n; ++i) {
        const TrpLaidLine& line = lines_[static_cast<std::size_t>(i)];
        const bool first = line.Flags & kFirstParagraphLine;
        const bool indented = first && (hAlign == TrpHAlign::haLeft || hAlign == TrpHAlign::haBlock);
        const int indent = indented ? LayoutPixels(paragraphGap_ * scaleX_) : 0;
        TrpHAlign align = hAlign;
        // The last line of a paragraph is not stretched; it falls back to the side where reading
        // starts.
        if (hAlign == TrpHAlign::haBlock && (line.Flags & kLastParagraphLine))
            align = rtlReading_ ? TrpHAlign::haRight : TrpHAlign::haLeft;
        if (i < tags_.Count())
            PaintLine(canvas, static_cast<std::size_t>(i), align, tags_.Line(i), block.length - indent, y, x + indent,
                      printer);
        if (i + 1 < n) {
            // Steps go at right angles to the writing: down at 0 degrees, to the right at 90.
            y = LayoutPixels(y + steps[static_cast<std::size_t>(i)] * cosine);
            x = LayoutPixels(x + steps[static_cast<std::size_t>(i)] * sine);
        }
    }
}

// An empty kept vector means not measured yet. The spacing may be left out of that test because
// LayoutSource includes the character spacing, so a changed one lays the text out afresh. The
// measuring font's style is restored, as later measuring starts from it.
std::vector<int> TrpDrawText::MeasuredAdvances(std::size_t index, const TrpHTMLTags& tags, int spacing) {
    std::vector<int>* kept =
        kept_ && index < kept_->Lines.size() ? &kept_->Lines[index].MeasuredAdvances : nullptr;
    if (kept && !kept->empty()) return *kept;
    const TFontStyles style = measure_->Font()->Style();
    CharAdvances(tags, lines_[index].Text, spacing, *measure_);
    measure_->Font()->SetStyle(style);
    if (kept) *kept = charWidths_;
    return charWidths_;
}

void TrpDrawText::PaintLine(TCanvas& canvas, std::size_t index, TrpHAlign align, TrpHTMLTags& tags, int width, int y,
                            int x, bool printer) {
    const std::u16string_view text = lines_[index].Text;
    const double k = UnitsToMeasure();
    TFont& font = *canvas.Font();
    const TFontStyles canvasStyle = font.Style();
    const int measureSpacing = LayoutPixels(charSpacing_ * k);
    // Must come before the call on the device canvas: both write charWidths_, and the rest of the
    // method adjusts the device widths left there.
    const std::vector<int> measured = MeasuredAdvances(index, tags, measureSpacing);
    // The spacing after the last character is not part of the visible line, so it is taken off
    // once here and once from the device width.
    const std::int64_t f = std::accumulate(measured.begin(), measured.end(), std::int64_t{0}) - measureSpacing;
    const int deviceSpacing = LayoutPixels(charSpacing_ * scaleX_);
    const int m = LayoutPixels(static_cast<double>(CharAdvances(tags, text, deviceSpacing, canvas) - deviceSpacing));
    font.SetStyle(canvasStyle);

    const int dpiX = Resolution(canvas, platform::LOGPIXELSX);
    // Device pixels per measuring pixel.
    const double toDevice = printer ? printScale_ / (static_cast<double>(DefPPI) / dpiX)
                                    : scaleX_ / (static_cast<double>(DefPPI) / ScrPPI);
    // A measured length of 1000 on the screen at scale 1 wants 1000 / 6.25 = 160 pixels; if the
    // device font comes to 157, delta is 3.
    int wanted = LayoutPixels(static_cast<double>(f) * toDevice);
    if (!wysiwyg_) wanted = m;
    int delta = wanted - m;

    const double cosine = std::cos(Radians(rotation_)), sine = std::sin(Radians(rotation_));
    std::vector<std::size_t> blanks;
    if (align == TrpHAlign::haRight) {
        // The extra 1 and the 1 taken off below cancel in unturned text: width 300 and wanted 160
        // move x by 140, or by 139 when the style is bold or italic.
        const int room = width - wanted + 1;
        x += LayoutPixels(room * cosine) - 1;
        // Device y grows downwards, so text turned by a positive angle climbs as y falls.
        y -= LayoutPixels(room * sine);
        const bool slanted = font.Style().Contains(TFontStyle::fsBold) || font.Style().Contains(TFontStyle::fsItalic);
        if (slanted && rotation_ == 0) x -= 1;
    } else if (align == TrpHAlign::haCenter) {
        const int room = width - wanted;
        x += LayoutPixels(room / 2.0 * cosine);
        y -= LayoutPixels(room / 2.0 * sine);
    } else if (align == TrpHAlign::haBlock) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (Blank(text[i])) blanks.push_back(i);
        // With blanks to stretch, the line is fitted to the full width instead of its measured
        // length. Without them delta stays as it was, and the line is not pulled out to the edge.
        if (!blanks.empty()) delta = std::abs(width) - m;
    }
    if (!blanks.empty()) {
        Justify(charWidths_, blanks, delta);
    } else {
        // The device's line is as long as the measured one: the difference goes over every character.
        std::vector<std::size_t> everyCharacter(charWidths_.size());
        std::iota(everyCharacter.begin(), everyCharacter.end(), std::size_t{0});
        Spread(charWidths_, everyCharacter, delta);
    }

    const platform::UINT options =
        (clipped_ ? platform::ETO_CLIPPED : 0) | (rtlReading_ ? platform::ETO_RTLREADING : 0);
    const platform::RECT clip = drawRect_;
    auto heightFor = [&](int size) {
        return printer ? -LayoutPixels(size * dpiX * printScale_ / kPaintPointsPerInch)
                       : -LayoutPixels(size * scaleY_ * ScrPPI / kPaintPointsPerInch);
    };
    auto offsetFor = [&](const TrpHTMLTag& tag) { return LayoutPixels(tag.Raise * tag.Size * scaleY_); };
    int dy = tags.empty() ? 0 : offsetFor(tags.front());
    std::size_t runStart = 0;
    // Goes one past the last unit so that the final run is written too; a run ends just before the
    // next style change.
    for (std::size_t j = 1; j <= text.size(); ++j) {
        if (j < text.size() && !(j < tags.size() && tags[j].StyleChange)) continue;
        const std::u16string_view run = text.substr(runStart, j - runStart);
        std::vector<int> advances;
        std::int64_t runWidth = 0;
        for (std::size_t u = runStart; u < j; ++u) {
            // A surrogate pair is one character with one advance, so its second unit adds to the
            // entry of the first. The test on u keeps back() from being called on an empty list.
            const bool trail = u > runStart && run[u - runStart] >= 0xDC00 && run[u - runStart] <= 0xDFFF &&
                               run[u - runStart - 1] >= 0xD800 && run[u - runStart - 1] <= 0xDBFF;
            if (trail) advances.back() += charWidths_[u];
            else advances.push_back(charWidths_[u]);
            runWidth += charWidths_[u];
        }
        const std::string utf8 = Utf16ToUtf8(AsDrawn(run, canvas));
        {
            SelectedFont selected(canvas);
            platform::SetTextColor(selected.Dc(), ColorToRGB(font.Color()));
            platform::ExtTextOutA(selected.Dc(), x + LayoutPixels(dy * sine), y + LayoutPixels(dy * cosine), options, &clip,
                                  utf8.data(), static_cast<platform::UINT>(utf8.size()),
                                  wysiwyg_ ? advances.data() : nullptr);
        }
        // Leaves before tags[j] is read, since no tag belongs to the position after the text.
        if (j == text.size()) break;
        const TrpHTMLTag& tag = tags[j];
        font.SetHeight(heightFor(tag.Size));
        font.SetStyle(tag.Style);
        font.SetColor(tag.Color);
        dy = offsetFor(tag);
        // The next run starts where this one ended, measured with the adjusted widths; turned text
        // moves along its slope on both axes.
        if (rotation_ == 0) x = LayoutPixels(static_cast<double>(x + runWidth));
        else {
            y = LayoutPixels(y - static_cast<double>(runWidth) * sine);
            x = LayoutPixels(x + static_cast<double>(runWidth) * cosine);
        }
        runStart = j;
    }
}

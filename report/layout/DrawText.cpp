/*
 * Takes in the font, options, spacing and bounds of a memo and measures its text on a private
 * canvas whose font is sized for 600 dpi, answering in report units. CharAdvances is the common
 * tool: it leaves one width per UTF-16 unit in charWidths_, so each call overwrites the result of
 * the one before. The setters come first, then the loading of the text, then TextHeight and
 * TextWidth, which read the lines that loading left. The lock and the printer canvas pointer are
 * shared by the whole process.
 */
#include "report/layout/DrawText.h"

#include "report/layout/detail/SelectedFont.h"
#include "report/text/CodePages.h"
#include "report/text/Utf16Text.h"
#include "report/text/WideStrings.h"
#include "ui/core/Rounding.h"

#include "platform/text/Fonts.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kResizedDivisor = 1.5;
constexpr std::int64_t kLayoutReach = std::int64_t{1} << 28;

// Recursive, so a thread that holds the lock may enter again; each EnterLock then needs its own
// LeaveLock.
std::recursive_mutex& LayoutMutex() {
    static std::recursive_mutex lock;
    return lock;
}

TCanvas*& PrinterCanvas() {
    static TCanvas* canvas = nullptr;
    return canvas;
}

bool LowSurrogateAfterHigh(std::u16string_view text, std::size_t u) {
    return u > 0 && text[u] >= 0xDC00 && text[u] <= 0xDFFF && text[u - 1] >= 0xD800 && text[u - 1] <= 0xDBFF;
}

// The extent of the text up to and including each UTF-16 unit (the second
// unit of a pair repeats the first's, so its advance is 0).
std::vector<int> Extents(TCanvas& canvas, std::u16string_view text) {
    std::vector<int> result(text.size());
    if (text.empty()) return result;
    const std::string utf8 = Utf16ToUtf8(text);
    // Sized by bytes, which is at least the number of characters; only the leading entries, one
    // per character, are read back.
    std::vector<int> dx(utf8.size());
    platform::SIZE size;
    {
        SelectedFont font(canvas);
        platform::GetTextExtentExPointA(font.Dc(), utf8.data(), static_cast<int>(utf8.size()), 0, nullptr, dx.data(),
                                        &size);
    }
    std::size_t point = 0;
    for (std::size_t u = 0; u < text.size(); ++u) {
        // The index stays put on the second half of a pair: for a letter, a pair and a letter, the
        // four units read entries 0, 1, 1 and 2.
        if (u > 0 && !LowSurrogateAfterHigh(text, u)) ++point;
        result[u] = dx[std::min(point, dx.size() - 1)];
    }
    return result;
}

}  // namespace

int LayoutPixels(double value) { return static_cast<int>(std::clamp(Round(value), -kLayoutReach, kLayoutReach)); }

// The bitmap is there for its canvas. Since measure_ is taken from it, measureBitmap_ has to stay
// declared first.
TrpDrawText::TrpDrawText() : measureBitmap_(std::make_unique<TBitmap>(1, 1)), measure_(measureBitmap_->Canvas()) {}

TrpDrawText::~TrpDrawText() = default;

void TrpDrawText::EnterLock() { LayoutMutex().lock(); }
void TrpDrawText::LeaveLock() { LayoutMutex().unlock(); }
void TrpDrawText::SetPrinterCanvas(TCanvas* canvas) { PrinterCanvas() = canvas; }
// Compares addresses, so after a null pointer is set no canvas counts as the printer.
bool TrpDrawText::TargetIsPrinter(const TCanvas& canvas) { return PrinterCanvas() == &canvas; }

void TrpDrawText::UseFont(const TFont& font) {
    fontSize_ = font.Size();
    TFont& target = *measure_->Font();
    if (target.Name() != font.Name()) target.SetName(font.Name());
    // A negative height asks for the character height without internal leading: 10 points give 10
    // * 600 / 72 = 83.3, set as -83.
    target.SetHeight(-LayoutPixels(fontSize_ * DefPPI / kPointsPerInch));
    if (target.Style() != font.Style()) target.SetStyle(font.Style());
    if (target.Charset() != font.Charset()) target.SetCharset(font.Charset());
    if (target.Color() != font.Color()) target.SetColor(font.Color());
}

void TrpDrawText::UseOptions(bool wordWrap, bool htmlTags, int rotation, bool wysiwyg, bool clipped, bool wordBreak,
                             bool rtlReading) {
    constexpr int kFullTurn = 360;
    tags_.AllowTags = htmlTags;
    clipped_ = clipped;
    rtlReading_ = rtlReading;
    wordBreak_ = wordBreak;
    // The remainder keeps its sign: 450 becomes 90, but -90 stays -90, so code that compares
    // angles must fold negative turns first.
    rotation_ = rotation % kFullTurn;
    wysiwyg_ = wysiwyg;
    wordWrap_ = wordWrap;
}

void TrpDrawText::UseSpacing(double lineSpacing, double charSpacing, double paragraphGap) {
    lineSpacing_ = lineSpacing;
    charSpacing_ = charSpacing;
    paragraphGap_ = paragraphGap;
}

void TrpDrawText::UseBounds(const TRect& textRect, const TRect& drawRect, double scaleX, double scaleY,
                            double printScale) {
    textRect_ = textRect;
    drawRect_ = drawRect;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    printScale_ = printScale;
}

int TrpDrawText::MeasureFontHeight() const { return measure_->Font()->Height(); }

std::u16string TrpDrawText::AsDrawn(std::u16string_view text, TCanvas& canvas) const {
    const int charset = canvas.Font()->Charset();
    if (charset == platform::DEFAULT_CHARSET || useDefaultCharset_) return std::u16string(text);
    return ThroughCharsetCodePage(text, static_cast<std::uint8_t>(charset));
}

// Leaves the canvas font in the style of the last change, so the calling code has to put the style
// back. The total includes the spacing after the last character.
std::int64_t TrpDrawText::CharAdvances(const TrpHTMLTags& tags, std::u16string_view original, int spacing,
                                       TCanvas& canvas) {
    const std::u16string text = AsDrawn(original, canvas);
    const std::size_t n = text.size();
    charWidths_.assign(n, 0);
    if (!tags.empty() && tags.front().StyleChange) canvas.Font()->SetStyle(tags.front().Style);
    std::vector<int> extents = Extents(canvas, text);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TrpHTMLTag* tag = i < tags.size() ? &tags[i] : nullptr;
        if (i > 0 && tag && tag->StyleChange) {
            canvas.Font()->SetStyle(tag->Style);
            // The whole text is measured again, so that both extents subtracted below belong to
            // the same style.
            extents = Extents(canvas, text);
        }
        int width = extents[i] - (i > 0 ? extents[i - 1] : 0) + spacing;
        // The spacing shrinks with the character: a width of 30 becomes 20.
        if (tag && tag->Resized) width = LayoutPixels(width / kResizedDivisor);
        total += width;
        charWidths_[i] = width;
    }
    return total;
}

// Without the first flag a line gets no paragraph gap; without the last one a block-aligned line
// is stretched like those inside a paragraph.
void TrpDrawText::MarkContinuation(bool firstParaBreak, bool lastParaBreak) {
    if (lines_.empty()) return;
    if (firstParaBreak) lines_.front().Flags &= ~kFirstParagraphLine;
    if (lastParaBreak) lines_.back().Flags &= ~kLastParagraphLine;
}

// With a measuring height of -83 and a spacing of 2 the step is 83 / 6.25 + 2 = 15.28.
double TrpDrawText::LineStep() const { return -MeasureFontHeight() / UnitsToMeasure() + lineSpacing_; }

double TrpDrawText::TextHeight() const {
    if (lines_.empty()) return 0;
    double height = LineStep() * static_cast<double>(lines_.size());
    // A negative spacing pulls lines together only between them, so the last line's share is given
    // back: three lines at a step of 11.28 with spacing -2 take 33.84 + 2 = 35.84.
    if (lineSpacing_ < 0) height -= lineSpacing_;
    return height;
}

double TrpDrawText::TextWidth() {
    const double k = UnitsToMeasure();
    const TFontStyles style = measure_->Font()->Style();
    std::int64_t widest = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TrpLaidLine& line = lines_[i];
        static const TrpHTMLTags kNoTags;
        const TrpHTMLTags& tags = static_cast<int>(i) < tags_.Count() ? tags_.Line(static_cast<int>(i)) : kNoTags;
        // Spacing is added apart from the advances, so resized characters do not shrink it here.
        std::int64_t width = CharAdvances(tags, line.Text, 0, *measure_) +
                             static_cast<std::int64_t>(line.Text.size()) * LayoutPixels(charSpacing_ * k);
        if (line.Flags & kFirstParagraphLine) width += LayoutPixels(paragraphGap_ * k);
        widest = std::max(widest, width);
    }
    measure_->Font()->SetStyle(style);
    return static_cast<double>(widest) / k;
}

double TrpDrawText::SpareHeight() const {
    constexpr double kNothingSpare = 0.0001;
    const double height = textRect_.Height() + 1;
    const double step = LineStep();
    if (step <= 0) return 0;
    const double fitting = std::trunc(height / step);
    if (fitting == 0) return 0;
    const double spare = height - step * fitting;
    // Zero means that no line fits or the step is not positive, so an exact fit answers a tiny
    // positive value instead. Height 100 with step 15.28: 101 holds 6 lines and leaves 9.32.
    return spare == 0 ? kNothingSpare : spare;
}

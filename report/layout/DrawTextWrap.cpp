/*
 * Breaks each paragraph into lines by its widths at 600 dpi and later cuts the list of lines where
 * the rectangle is full. LoadText fills sourceText_, lines_ and tags_ together, WrapParagraph
 * adding lines and tag records in step; RemainderText relies on that to find the place in the
 * source text where a line began. The LoadText that takes a kept layout wraps again only if
 * something the breaks depend on has changed. The font, options, spacing and bounds must be set
 * before loading.
 */
#include "report/layout/DrawText.h"
#include "report/layout/Hyphenation.h"
#include "report/text/WideStrings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

// Has to match the characters LoadText appends to each paragraph, or the tag positions drift from
// sourceText_.
constexpr int kLineBreakLength = 2;  // CR LF in the source text
constexpr std::u16string_view kWordEnds = u" .,-;";

// Lines run along the rectangle's height between these turns.
bool RunsAlongHeight(int rotation) {
    constexpr int kFullTurn = 360, kQuarter = 90, kHalf = 180, kThreeQuarters = 270;
    // Folds negative turns as well: -90 becomes 270, which runs along the height.
    const int angle = (rotation % kFullTurn + kFullTurn) % kFullTurn;
    return (angle >= kQuarter && angle < kHalf) || angle >= kThreeQuarters;
}

// The colour as "#RRGGBB".
std::u16string HexColor(TColor color) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const std::uint32_t bgr = ColorToRGB(color);
    // The colour value holds red in its lowest byte, so the outer bytes change places: 0x112233
    // becomes #332211.
    const std::uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    std::u16string text = u"#";
    for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[rgb >> shift & 0xF];
    return text;
}

}  // namespace

void TrpDrawText::LoadText(const TWideStrings& paragraphs) {
    kept_ = nullptr;
    sourceText_.clear();
    lines_.clear();
    if (paragraphs.Count() == 0) return;
    TFont& font = *measure_->Font();
    const TFontStyles style = font.Style();
    tags_.Reset(font.Color(), fontSize_, style);
    const double available = AvailableLength();
    const double k = UnitsToMeasure();
    for (int p = 0; p < paragraphs.Count(); ++p) {
        std::u16string text = paragraphs.Get(p);
        // An empty paragraph still has to take up a line.
        if (text.empty()) text = u" ";
        // Stored before the tags are expanded, so the source keeps its tags and a remainder can be
        // laid out again with them.
        sourceText_ += text + u"\r\n";
        const std::size_t before = lines_.size();
        // In measuring pixels: with 200 units available and a gap of 20, the first line gets 1125
        // and the others 1250.
        WrapParagraph(std::move(text), LayoutPixels(available * k), LayoutPixels(charSpacing_ * k),
                      LayoutPixels((available - paragraphGap_) * k));
        if (lines_.size() == before) continue;
        // Set first and then added to, so a paragraph of a single line ends up with both flags.
        lines_[before].Flags = kFirstParagraphLine;
        lines_.back().Flags |= kLastParagraphLine;
    }
    font.SetStyle(style);
}

double TrpDrawText::AvailableLength() const {
    return RunsAlongHeight(rotation_) ? textRect_.Height() : textRect_.Width();
}

// Whatever moves a line break or changes a tag record has to be listed here, or an outdated layout
// would be reused. Line spacing is left out because it does not affect where lines break.
TrpLaidText::Source TrpDrawText::LayoutSource(const TWideStrings& paragraphs) const {
    const TFont& font = *measure_->Font();
    TrpLaidText::Source source;
    source.paragraphs.reserve(static_cast<std::size_t>(paragraphs.Count()));
    for (int p = 0; p < paragraphs.Count(); ++p) source.paragraphs.push_back(paragraphs.Get(p));
    source.fontName = font.Name();
    source.fontHeight = font.Height();
    source.fontSize = fontSize_;
    source.charset = font.Charset();
    source.rotation = rotation_;
    source.style = font.Style();
    source.color = font.Color();
    source.available = AvailableLength();
    source.charSpacing = charSpacing_;
    source.paragraphGap = paragraphGap_;
    source.wordWrap = wordWrap_;
    source.wordBreak = wordBreak_;
    source.htmlTags = tags_.AllowTags;
    source.defaultCharset = useDefaultCharset_;
    return source;
}

void TrpDrawText::LoadText(const TWideStrings& paragraphs, TrpLaidText& kept) {
    TrpLaidText::Source source = LayoutSource(paragraphs);
    if (!kept.Valid || !(kept.From == source)) {
        LoadText(paragraphs);
        kept.Valid = true;
        kept.From = std::move(source);
        kept.SourceText = sourceText_;
        // Copied, so MarkContinuation and RemainderText can change lines_ without touching the
        // kept layout. Fresh lines carry no advances, which drops the old measurements.
        kept.Lines = lines_;
        kept.Tags = tags_;
        kept_ = &kept;
        return;
    }
    sourceText_ = kept.SourceText;
    lines_ = kept.Lines;
    tags_ = kept.Tags;
    // Only a pointer is held: the kept layout must outlive its use by later paints, which store
    // measured advances in it.
    kept_ = &kept;
}

void TrpDrawText::WrapParagraph(std::u16string text, int width, int spacing, int firstWidth) {
    tags_.StartLine();
    tags_.ExpandTags(text);
    tags_.Advance(kLineBreakLength);
    const int tagLine = tags_.Count() - 1;
    const std::size_t n = text.size();
    if (n <= 1 || !wordWrap_) {
        const TrpHTMLTags& tags = tags_.Line(tagLine);
        if (!tags.empty() && tags.front().StyleChange) measure_->Font()->SetStyle(tags.front().Style);
        lines_.push_back({std::move(text), 0, {}});
        return;
    }
    const std::int64_t total = CharAdvances(tags_.Line(tagLine), text, spacing, *measure_);
    if (total < firstWidth) {
        lines_.push_back({std::move(text), 0, {}});
        return;
    }
    // Where each character ends along the line.
    std::vector<std::int64_t> c(charWidths_.size());
    std::partial_sum(charWidths_.begin(), charWidths_.end(), c.begin(), std::plus<std::int64_t>());
    std::size_t start = 0, lastSpace = 0;
    std::int64_t base = 0, limit = firstWidth;
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched anew on each pass, because SplitLine changes the list; the last tag line is the
        // one that begins at start.
        const TrpHTMLTags& rest = tags_.Line(tags_.Count() - 1);
        const std::size_t tagIndex = i - start;
        const bool noWrap = tags_.AllowTags && tagIndex < rest.size() && rest[tagIndex].NoWrap;
        // Noted before the width test, so a space that itself overflows still ends the line and
        // the word before it stays.
        if (text[i] == u' ' && !noWrap) lastSpace = i;
        if (c[i] - base <= limit) continue;

        // The letters of the word at `from` that still fit the line.
        auto fittingFrom = [&](std::size_t from) {
            std::size_t fitting = 0;
            while (from + fitting < n && kWordEnds.find(text[from + fitting]) == std::u16string_view::npos &&
                   c[from + fitting] - base <= limit)
                ++fitting;
            return fitting;
        };
        std::u16string line;
        std::size_t consumed = 0;
        // lastSpace equal to start means there is no usable space in this line. Otherwise the line
        // ends before the space, which is dropped: with characters 10 wide and a limit of 35, "ab
        // cd" overflows at c and becomes "ab" and "cd".
        if (lastSpace != start) {
            std::u16string head = wordBreak_ ? HyphenPart(text, lastSpace + 1, fittingFrom(lastSpace + 1)) : u"";
            if (!head.empty()) {
                // The hyphen is in the line but not in the source text, so consumed does not count
                // it.
                line = text.substr(start, lastSpace - start + 1) + head + u"-";
                tags_.SplitLine(static_cast<int>(lastSpace - start + 1 + head.size()), true);
                consumed = lastSpace + 1 + head.size();
            } else {
                line = text.substr(start, lastSpace - start);
                tags_.SplitLine(static_cast<int>(lastSpace - start + 1), false);
                consumed = lastSpace + 1;
            }
        } else if (i == start) {
            // A character wider than the whole line still gets a line to itself; otherwise the
            // loop would not move on.
            line = text.substr(start, 1);
            tags_.SplitLine(1, false);
            consumed = start + 1;
        } else {
            std::u16string head = wordBreak_ ? HyphenPart(text, start, fittingFrom(start)) : u"";
            if (!head.empty()) {
                line = head + u"-";
                tags_.SplitLine(static_cast<int>(head.size()), true);
                consumed = start + head.size();
            } else {
                line = text.substr(start, i - start);
                tags_.SplitLine(static_cast<int>(i - start), false);
                consumed = i;
            }
        }
        lines_.push_back({std::move(line), 0, {}});
        // Widths of the next line are counted from the end of the consumed text, dropped space
        // included.
        base = c[consumed - 1];
        start = lastSpace = consumed;
        limit = width;
        // The loop's increment brings i back to start, so characters that were passed over are
        // tested again against the new line.
        i = start - 1;
    }
    if (start < n) lines_.push_back({text.substr(start), 0, {}});
}

std::u16string TrpDrawText::HyphenPart(const std::u16string& text, std::size_t from, std::size_t fitting) const {
    std::size_t end = from;
    while (end < text.size() && kWordEnds.find(text[end]) == std::u16string_view::npos) ++end;
    const std::u16string_view word = std::u16string_view(text).substr(from, end - from);
    int best = 0;
    // A position must be below the number of fitting letters, which leaves a letter's place for
    // the hyphen: with positions 3 and 6 and six fitting letters, the head has three.
    for (int position : HyphenPositions(word))
        if (static_cast<std::size_t>(position) < fitting) best = position;
    return std::u16string(word.substr(0, static_cast<std::size_t>(best)));
}

std::u16string TrpDrawText::RemainderText(bool& paraBreak) {
    paraBreak = false;
    const double step = LineStep();
    const double height = textRect_.Height() + 1;
    // Height 100 with step 15.28 keeps 6 lines, by the same sum as SpareHeight. A step of zero or
    // less keeps all lines.
    const std::size_t fitting =
        step <= 0 ? lines_.size() : std::min(static_cast<std::size_t>(std::max(0.0, std::trunc(height / step))),
                                             lines_.size());
    if (fitting >= lines_.size()) return {};
    paraBreak = fitting > 0 && !(lines_[fitting - 1].Flags & kLastParagraphLine);
    static const TrpHTMLTags kNoRecords;
    const int cutLine = static_cast<int>(fitting);
    const TrpHTMLTags& cut = cutLine < tags_.Count() ? tags_.Line(cutLine) : kNoRecords;
    const std::size_t position = cut.empty() ? sourceText_.size() : static_cast<std::size_t>(cut.front().Position - 1);
    // Copied along with the position before anything is cut, since both describe the first line
    // that no longer fits.
    const TrpHTMLTag first = cut.empty() ? TrpHTMLTag{} : cut.front();
    lines_.resize(fitting);
    kept_ = nullptr;
    std::u16string rest = sourceText_.substr(std::min(position, sourceText_.size()));
    if (paraBreak && !rest.empty() && rest.front() == u' ') rest.erase(0, 1);
    sourceText_.resize(std::min(position, sourceText_.size()));
    // The hyphen that wrapping added is missing from the source, so the fitting text gets it here.
    if (wordBreak_ && !lines_.empty() && !lines_.back().Text.empty() && lines_.back().Text.back() == u'-')
        sourceText_ += u"-";
    // The rest is laid out on its own later, so the styles and colour in force at the cut are
    // opened again. Each goes in front of the one before, which leaves the colour outermost and
    // bold innermost.
    if (tags_.AllowTags) {
        if (first.Style.Contains(TFontStyle::fsBold)) rest = u"<b>" + rest;
        if (first.Style.Contains(TFontStyle::fsItalic)) rest = u"<i>" + rest;
        if (first.Style.Contains(TFontStyle::fsUnderline)) rest = u"<u>" + rest;
        rest = u"<font color=\"" + HexColor(first.Color) + u"\">" + rest;
    }
    return rest;
}

/*
 * Turns the text of an image option into a mask record and completes that record's borders.
 * ImageFormOf picks a form from the leading character or, failing that, from marks inside the
 * text; ParseImageValue hands the text to the reader for that form and then stamps section and key
 * on the result. Master forms carry their own rectangle, while own-image forms only name a file.
 * For those the caller has to load the picture and set SourceRect before SetBordersFromPicture and
 * CompleteBorderGeometry can work out widths.
 */
#include "skin/core/options/ImageValues.h"

#include "skin/core/utils/SkinText.h"

#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"

#include <algorithm>

namespace {

constexpr double kStretchRepairBefore = 7.4;
constexpr int kMaxImageKind = 4;
constexpr int kOwnImageFullFields = 5;
constexpr int kBorderThirds = 3;

// Columns are 1-based, as a skin author counts them.
std::int16_t Column(const std::string& value, int first, int last) {
    // substr throws when it starts past the end, so a value too short for the field gives an empty
    // text instead, which StrToInt refuses. Columns 7 to 10 become substr(6, 4).
    std::string field = first <= static_cast<int>(value.size()) ? value.substr(first - 1, last - first + 1) : "";
    return static_cast<std::int16_t>(StrToInt(field));
}

std::int16_t Lenient(const std::string& text) { return static_cast<std::int16_t>(StrToIntDef(text, 0)); }

platform::RECT RectAtColumns(const std::string& value) {
    return {Column(value, 2, 5), Column(value, 7, 10), Column(value, 12, 15), Column(value, 17, 20)};
}

// The rest after the last delimiter is a field too, so the result is never empty: "A!B!" gives
// "A", "B" and "". OwnImage relies on this for fields[0].
std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(delimiter, start)) != std::string::npos; start = at + 1)
        fields.push_back(text.substr(start, at - start));
    fields.push_back(text.substr(start));
    return fields;
}

std::vector<std::int16_t> Numbers(const std::string& list) {
    TSkCharSet separators = MakeCharSet(" ,");
    std::vector<std::int16_t> numbers;
    for (int i = 1, n = CountWords(list, separators); i <= n; ++i) numbers.push_back(Lenient(NthWord(i, list, separators)));
    return numbers;
}

// One column between fields is skipped unread. The value has to reach column 48, since a missing
// field raises, and the frame count has a single column, so it cannot exceed 9.
TSkImageValue MasterBorder(const std::string& value) {
    TSkImageValue v{TSkImageForm::MasterBorder, {}, {}, false};
    TSkMaskData& r = v.Record;
    r.SourceRect = RectAtColumns(value);
    r.BorderLeft = Column(value, 22, 25);
    r.BorderTop = Column(value, 27, 30);
    r.BorderRight = Column(value, 32, 35);
    r.BorderBottom = Column(value, 37, 40);
    r.FrameCount = Column(value, 42, 42);
    r.MaskMode = Column(value, 44, 44);
    r.DrawFlags = Column(value, 46, 46);
    r.BorderSize = Column(value, 48, 48);
    r.ImageKind = ikBorderMask;
    return v;
}

TSkImageValue MasterGlyph(const std::string& value) {
    TSkImageValue v{TSkImageForm::MasterGlyph, {}, {}, false};
    v.Record.SourceRect = RectAtColumns(value);
    v.Record.FrameCount = Column(value, 22, 22);
    v.Record.MaskMode = Column(value, 24, 24);
    v.Record.ImageKind = ikGlyph;
    return v;
}

TSkImageValue MasterTexture(const std::string& value) {
    constexpr std::size_t kWithMaskMode = 25;
    TSkImageValue v{TSkImageForm::MasterTexture, {}, {}, false};
    v.Record.SourceRect = RectAtColumns(value);
    v.Record.DrawFlags = Column(value, 22, 23);
    // Shorter values simply have no mask mode; reading column 25 of them would raise.
    v.Record.MaskMode = value.size() >= kWithMaskMode ? Column(value, 25, 25) : 0;
    v.Record.FrameCount = 1;
    v.Record.ImageKind = ikTexture;
    return v;
}

// Needs at least the leading mark, as substr(1) throws on an empty text. "!A.BMP!3!1!0" splits
// into four fields: file A.BMP, 3 frames, mask mode 1, kind 0. Being fewer than 5, they leave the
// borders to be derived from the picture.
std::optional<TSkImageValue> OwnImage(const std::string& value) {
    std::vector<std::string> fields = Split(value.substr(1), '!');
    const std::string& file = fields[0];
    if (file.find(".BMP") == std::string::npos && file.find(".PNG") == std::string::npos) return std::nullopt;
    TSkImageValue v{TSkImageForm::OwnImage, {}, file, false};
    TSkMaskData& r = v.Record;
    auto field = [&](std::size_t i) { return i < fields.size() ? Lenient(fields[i]) : std::int16_t{0}; };
    r.FrameCount = field(1);
    r.MaskMode = field(2);
    r.ImageKind = static_cast<std::uint8_t>(std::clamp<int>(field(3), 0, kMaxImageKind));
    if (fields.size() < kOwnImageFullFields) {
        v.BordersFromPicture = true;
    } else {
        // From 5 fields on the widths count as given. Those left out are 0 and stay 0, because
        // CompleteBorderGeometry fills zero borders for master forms only.
        r.BorderLeft = field(4);
        r.BorderTop = field(5);
        r.BorderRight = field(6);
        r.BorderBottom = field(7);
    }
    r.DrawFlags = fields.size() > 8 ? field(8) : std::int16_t{1};
    return v;
}

TSkImageValue OlderMaster(const std::string& value) {
    TSkCharSet wordBreaks = MakeCharSet(" ()");
    std::vector<std::int16_t> rect = Numbers(NthWord(2, value, wordBreaks));
    std::vector<std::int16_t> modes = Numbers(NthWord(3, value, wordBreaks));
    rect.resize(4, 0);
    TSkImageValue v{TSkImageForm::OlderMaster, {}, {}, false};
    TSkMaskData& r = v.Record;
    r.SourceRect = {rect[0], rect[1], rect[2], rect[3]};
    // The modes come in the order frame count, mask mode, border size, draw flags. A border size
    // of 0 lets CompleteBorderGeometry derive the widths from the rectangle.
    r.FrameCount = std::max<std::int16_t>(1, modes.size() > 0 ? modes[0] : 1);
    r.MaskMode = std::max<std::int16_t>(0, modes.size() > 1 ? modes[1] : 0);
    r.BorderSize = std::max<std::int16_t>(0, modes.size() > 2 ? modes[2] : 0);
    r.DrawFlags = modes.size() > 3 ? modes[3] : 1;
    r.ImageKind = ikBorderMask;
    return v;
}

}  // namespace

TSkImageForm ImageFormOf(const std::string& value) {
    if (value.empty()) return TSkImageForm::None;
    switch (value[0]) {
        case '^': return TSkImageForm::MasterBorder;
        case '@': return TSkImageForm::MasterGlyph;
        case '~': return TSkImageForm::MasterTexture;
        case '!': return TSkImageForm::OwnImage;
        default: break;
    }
    // Reached only without a leading mark. The '#' test precedes the file extensions, so a value
    // with both is read as a piece of the master.
    if (value.find('#') != std::string::npos && value != "#") return TSkImageForm::OlderMaster;
    std::string upper = AnsiUpperCase(value);
    if (upper.find(".BMP") != std::string::npos) return TSkImageForm::OlderOwnImage;
    if (upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos) return TSkImageForm::Jpeg;
    return TSkImageForm::None;
}

std::optional<TSkImageValue> ParseImageValue(const std::string& section, const std::string& key,
                                             const std::string& value) {
    return ParseImageValue(section, key, value, ImageFormOf(value));
}

std::optional<TSkImageValue> ParseImageValue(const std::string& section, const std::string& key,
                                             const std::string& value, TSkImageForm form) {
    std::optional<TSkImageValue> parsed;
    bool upperNames = false;
    switch (form) {
        case TSkImageForm::MasterBorder: parsed = MasterBorder(value); break;
        case TSkImageForm::MasterGlyph: parsed = MasterGlyph(value); break;
        case TSkImageForm::MasterTexture: parsed = MasterTexture(value); break;
        case TSkImageForm::OwnImage: parsed = OwnImage(value); break;
        case TSkImageForm::OlderMaster:
            parsed = OlderMaster(value);
            upperNames = true;
            break;
        case TSkImageForm::OlderOwnImage: {
            // The entire value is the file name. With 3 frames and mask mode 1,
            // SetBordersFromPicture later divides the width by 9 and the height by 6.
            parsed = TSkImageValue{TSkImageForm::OlderOwnImage, {}, AnsiUpperCase(value), true};
            parsed->Record.MaskMode = 1;
            parsed->Record.FrameCount = 3;
            upperNames = true;
            break;
        }
        case TSkImageForm::Jpeg:
        case TSkImageForm::None: return std::nullopt;
    }
    if (!parsed) return std::nullopt;
    parsed->Record.Section = upperNames ? AnsiUpperCase(section) : section;
    parsed->Record.Key = upperNames ? AnsiUpperCase(key) : key;
    return parsed;
}

// Mask mode counts rows from 0. A picture 90 wide with 3 frames gives side borders of 90 / 9 = 10;
// 40 high with mask mode 1 gives 40 / 6 = 6 for top and bottom.
void SetBordersFromPicture(TSkMaskData& record, int pictureWidth, int pictureHeight) {
    // A frame count of 0 or a mask mode of -1 would divide by zero.
    int across = std::max(1, record.FrameCount * kBorderThirds);
    int down = std::max(1, (record.MaskMode + 1) * kBorderThirds);
    record.BorderLeft = record.BorderRight = static_cast<std::int16_t>(pictureWidth / across);
    record.BorderTop = record.BorderBottom = static_cast<std::int16_t>(pictureHeight / down);
}

void CompleteBorderGeometry(TSkImageForm form, TSkMaskData& r, double version) {
    int width = platform::RectWidth(r.SourceRect), height = platform::RectHeight(r.SourceRect);
    // For these versions the lowest draw flag is recomputed, whatever the value says. With 3
    // frames in 63 columns and side borders of 10, 21 - 20 leaves a centre 1 pixel wide; if the
    // height leaves 1 as well the flag is set, otherwise cleared. It judges the widths as written,
    // so it has to run before zero borders are filled in below.
    if (form == TSkImageForm::MasterBorder && version < kStretchRepairBefore && r.MaskMode > 0 && r.FrameCount > 0) {
        bool oneCentrePixel = width / r.FrameCount - r.BorderLeft - r.BorderRight == 1 &&
                              height / (r.MaskMode + 1) - r.BorderTop - r.BorderBottom == 1;
        if (oneCentrePixel) r.DrawFlags |= 1;
        else r.DrawFlags &= ~1;
    }
    bool zeroBorders = r.BorderLeft + r.BorderTop + r.BorderRight + r.BorderBottom == 0;
    if ((form == TSkImageForm::MasterBorder || form == TSkImageForm::OlderMaster) && zeroBorders) {
        if (r.BorderSize != 0) r.BorderLeft = r.BorderTop = r.BorderRight = r.BorderBottom = r.BorderSize;
        else SetBordersFromPicture(r, width, height);
    }
}

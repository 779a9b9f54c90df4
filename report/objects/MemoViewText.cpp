/*
 * Builds the text a memo shows for the current record, and puts its template text back when
 * printing ends. FetchData drives the work: a data-bound memo takes a field through FetchField,
 * another has its embedded expressions replaced by ExpandExpressions, and highlight, repeat
 * suppression and text flow follow. FormatValue turns a value into text and falls back to plain
 * text when a format fails. Page total and copy name stay in the text as markers until
 * FillPageTotals replaces them. PrintStart has to run before the first FetchData, since expansion
 * overwrites the template that PrintEnd restores.
 */
#include "report/data/DataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "report/utils/Conversions.h"
#include "report/variables/Variables.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/FloatFormatting.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxDelimiter = 255;
constexpr int kDefaultFixedDigits = 2;
constexpr int kFullPrecision = 15;
constexpr int kExponentDigits = 3;
constexpr std::u16string_view kFormatMark = u" #";
// These stay upper case, because FindNoCase folds the searched text alone and a lower-case letter
// here could never match. The bracketed markers are fixed text and do not follow
// ExpressionDelimiters.
constexpr std::u16string_view kTotalPagesExpression = u"TOTALPAGES#";
constexpr std::u16string_view kCopyNameExpression = u"COPYNAME#";
constexpr std::u16string_view kTotalPagesMarker = u"[TOTALPAGES#]";
constexpr std::u16string_view kCopyNameMarker = u"[COPYNAME#]";
constexpr std::u16string_view kComponentTotalPagesMarker = u"[TOTALPAGES]";

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The first place of `what` (upper-case ASCII) in `text`, case ignored.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view what) {
    if (what.size() > text.size()) return std::u16string_view::npos;
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && UpperAscii(text[i + k]) == what[k]) ++k;
        if (k == what.size()) return i;
    }
    return std::u16string_view::npos;
}

bool EqualNoCase(std::u16string_view text, std::u16string_view what) {
    return text.size() == what.size() && FindNoCase(text, what) == 0;
}

// One conversion of the class library's printf-style format: %[-][width][.precision]letter.
std::string FormatOne(char letter, int precision, const Variant& value) {
    switch (letter) {
        case 'd':
        case 'u': {
            const std::int64_t n = value.AsInt64();
            if (letter == 'u' && n < 0) throw EConvertError("Отрицательное число для %u");
            // The sign is set aside so that zeros go between it and the digits: -42 with precision
            // 5 becomes "42", then "00042", then "-00042".
            std::string digits = std::to_string(n < 0 ? -n : n);
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return (n < 0 ? "-" : "") + digits;
        }
        // A precision below 0 means the format gave none: %f then shows 2 decimals, while %.0f
        // shows none.
        case 'f': return FloatToStrF(value.AsDouble(), TFloatFormat::ffFixed, kFullPrecision, precision < 0 ? kDefaultFixedDigits : precision);
        case 'n': return FloatToStrF(value.AsDouble(), TFloatFormat::ffNumber, kFullPrecision, precision < 0 ? kDefaultFixedDigits : precision);
        case 'e': return FloatToStrF(value.AsDouble(), TFloatFormat::ffExponent, precision < 0 ? kFullPrecision : precision, kExponentDigits);
        case 'g': return FloatToStrF(value.AsDouble(), TFloatFormat::ffGeneral, precision < 0 ? kFullPrecision : precision, kExponentDigits);
        case 's': return value.AsString();
        default: throw EConvertError(std::string("Неверный формат: %") + letter);
    }
}

// Each conversion in the format gets the same value, so "%d/%d" shows it twice. A bad format
// throws EConvertError, which FormatValue catches.
std::string FormatPrintf(const std::string& format, const Variant& value) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        const bool leftJustify = i < format.size() && format[i] == '-';
        if (leftJustify) ++i;
        int width = 0, precision = -1;
        // The cap keeps a long run of digits from overflowing int or asking for enormous padding.
        constexpr int kMaxWidth = 1024;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = std::min(kMaxWidth, width * 10 + (format[i++] - '0'));
        if (i < format.size() && format[i] == '.') {
            // From here a precision exists even without digits: "%.f" means 0 decimals, not the
            // default of 2. The loop steps over the point first and stops on the conversion
            // letter.
            precision = 0;
            while (++i < format.size() && format[i] >= '0' && format[i] <= '9')
                precision = std::min(kMaxWidth, precision * 10 + (format[i] - '0'));
        }
        if (i >= format.size()) throw EConvertError("Неверный формат: " + format);
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        std::string field = FormatOne(letter, precision, value);
        // The comparison comes first because the unsigned subtraction would wrap for a field
        // longer than the width.
        const std::size_t pad = static_cast<std::size_t>(width) > field.size() ? width - field.size() : 0;
        out += leftJustify ? field + std::string(pad, ' ') : std::string(pad, ' ') + field;
    }
    return out;
}

std::string FormatNumeric(const TrpFormat& format, const Variant& value) {
    const std::string& picture = format.FormatStr;
    std::string text;
    if (picture.find('#') != std::string::npos) text = FormatFloat(picture, value.AsDouble());
    else text = FormatPrintf(picture, value);
    // The decimal separator's place is noted before the thousands are replaced, since afterwards
    // the two may be the same character. With "." and "," as the program's separators and the
    // format swapping them, "1,234.56" has its point at index 5, becomes "1.234.56" and then
    // "1.234,56".
    std::size_t decimalAt = std::string::npos;
    if (format.DecimalSeparator.size() == 1 && format.DecimalSeparator[0] != DecimalSeparator)
        decimalAt = text.rfind(DecimalSeparator);
    if (format.ThousandSeparator.size() == 1 && format.ThousandSeparator[0] != ThousandSeparator)
        std::replace(text.begin(), text.end(), ThousandSeparator, format.ThousandSeparator[0]);
    if (decimalAt != std::string::npos) text[decimalAt] = format.DecimalSeparator[0];
    return text;
}

// Both texts of a Boolean format, split at the first comma.
std::string BooleanText(const std::string& formats, bool value) {
    // "Yes,No" gives "Yes" for true and "No" for false; without a comma the whole string stands
    // for true and false shows nothing.
    const std::size_t comma = formats.find(',');
    if (comma == std::string::npos) return value ? formats.substr(0, kMaxDelimiter) : std::string();
    return (value ? formats.substr(0, comma) : formats.substr(comma + 1)).substr(0, kMaxDelimiter);
}

// Stricter than ConditionHolds: a value that is not of Boolean type, such as the number 1, counts
// as false.
bool IsTrue(const Variant& value) {
    try {
        return value.VarType() == varBoolean ? value.AsBoolean() : false;
    } catch (const Exception&) {
        return false;
    }
}

// A condition's value as a Boolean, as a number or a "True" text converts;
// one that converts to none (Null) leaves the highlight off.
bool ConditionHolds(const Variant& value) {
    try {
        return value.AsBoolean();
    } catch (const Exception&) {
        return false;
    }
}

bool IsNumericZero(const Variant& value) {
    if (!value.IsNumeric()) return false;
    try {
        return value.AsDouble() == 0;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

// A null format selects displayFormat_, and a Null value gives empty text whatever the format. A
// failed conversion ends in plain(), which itself returns empty text if the value cannot be read
// as a string.
std::u16string TrpCustomMemoView::FormatValue(const Variant& value, const TrpFormat* format) const {
    if (value.IsNull()) return {};
    const TrpFormat& f = format ? *format : displayFormat_;
    auto plain = [&value]() -> std::u16string {
        try {
            return Utf8ToUtf16(value.AsString());
        } catch (const Exception&) {
            return {};
        }
    };
    try {
        switch (f.Kind) {
            case TrpFormatKind::fkNumeric: return Utf8ToUtf16(FormatNumeric(f, value));
            case TrpFormatKind::fkDateTime: return Utf8ToUtf16(DateTimeToString(f.FormatStr, value.AsDouble()));
            case TrpFormatKind::fkBoolean: return Utf8ToUtf16(BooleanText(f.FormatStr, IsTrue(value)));
            case TrpFormatKind::fkText: return plain();
        }
    } catch (const Exception&) {
        // A format that does not fit the value shows the value as it is.
    }
    return plain();
}

// Evaluates one expression taken from between the delimiters and leaves the raw result in value_.
// With several expressions in a memo, value_ ends up as the last one's.
std::u16string TrpCustomMemoView::EvaluateEmbedded(const std::u16string& expression) {
    std::u16string source = expression;
    TrpFormat suffixFormat;
    bool hasFormat = false;
    const std::size_t mark = expression.find(kFormatMark);
    if (mark != std::u16string::npos) {
        std::u16string suffix = expression.substr(mark + kFormatMark.size());
        // A closing parenthesis after the mark is taken to mean that " #" belongs to the
        // expression itself, which is then evaluated whole.
        if (suffix.find(u')') == std::u16string::npos && !suffix.empty()) {
            source = expression.substr(0, mark);
            hasFormat = true;
            switch (UpperAscii(suffix[0])) {
                case u'B': suffixFormat.Kind = TrpFormatKind::fkBoolean; break;
                case u'D':
                case u'T': suffixFormat.Kind = TrpFormatKind::fkDateTime; break;
                case u'N':
                    suffixFormat.Kind = TrpFormatKind::fkNumeric;
                    // "n%2,2f" gives "," as the decimal separator and becomes "n%2.2f", because
                    // FormatPrintf accepts a point alone before the precision; 12.5 then shows as
                    // "12,50". When several such characters occur, the last one sets the
                    // separator.
                    for (char16_t& c : suffix)
                        if (c == u',' || c == u'-' || c == u'.') {
                            suffixFormat.DecimalSeparator = std::string(1, static_cast<char>(c));
                            c = u'.';
                        }
                    break;
                default: break;
            }
            suffixFormat.FormatStr = Utf16ToUtf8(suffix.substr(1));
        }
    }
    // These two become marker text rather than a value, for FillPageTotals to find later; the
    // match there ignores case.
    if (EqualNoCase(source, kTotalPagesExpression)) value_ = Variant("[TotalPages#]");
    else if (EqualNoCase(source, kCopyNameExpression)) value_ = Variant("[CopyName#]");
    else if (TrpReport* report = Report()) value_ = report->Calc(Utf16ToUtf8(source));
    else value_ = Variant::Null();
    // A numeric zero is hidden in the text but stays in value_ for the script. A string "0" is
    // shown.
    if (HideZeros && !value_.IsString() && IsNumericZero(value_)) return {};
    return FormatValue(value_, hasFormat ? &suffixFormat : nullptr);
}

void TrpCustomMemoView::ExpandExpressions() {
    const std::u16string delimiters = Utf8ToUtf16(ExpressionDelimiters);
    const std::size_t comma = delimiters.find(u',');
    const std::u16string open = delimiters.substr(0, comma);
    // With "[,]" the delimiters are "[" and "]"; without a comma the closing one is empty and the
    // memo is left as it is.
    const std::u16string close = comma == std::u16string::npos ? u"" : delimiters.substr(comma + 1, kMaxDelimiter);
    std::u16string text;
    for (int line = 0; line < memo_.Count(); ++line) text += (line > 0 ? u"\r\n" : u"") + memo_.Get(line);
    if (open.empty() || close.empty() || text.find(open) == std::u16string::npos) return;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && text.compare(i, open.size(), open) != 0) ++i;
        if (i >= text.size()) break;
        std::size_t start = i, end = i;
        const std::u16string expression = rpFindBracketedW(text, open, close, start, end);
        // The last character to replace, inclusive. The text is not empty here, so size() - 1
        // cannot wrap.
        end = std::min(end, text.size() - 1);
        const std::u16string value = EvaluateEmbedded(expression);
        text.replace(start, end - start + 1, value);
        // The scan goes on behind the inserted value, so brackets in a result are not evaluated
        // again. Otherwise, with square brackets as delimiters, "[TotalPages#]" would be replaced
        // by itself forever.
        i = start + value.size();
    }
    memo_.SetText(text);
}

void TrpCustomMemoView::FetchField() {
    TrpDataSet& data = *DataSet();
    if (data.IsBlobField(DataField())) {
        // A blob goes into the memo lines directly and skips value_, the display format and
        // HideZeros.
        data.CopyBlobTo(DataField(), &memo_);
        return;
    }
    value_ = data.Value(DataField());
    if (displayFormat_.Kind != TrpFormatKind::fkText) memo_.SetText(FormatValue(value_, nullptr));
    else memo_.SetText(data.DisplayText(DataField()));
    if (HideZeros && !value_.IsString() && IsNumericZero(value_)) memo_.Clear();
}

void TrpCustomMemoView::FetchData() {
    TrpStretcheable::FetchData();
    if (DataBound()) FetchField();
    else if (AllowExpressions) ExpandExpressions();
    TrpReport* report = Report();
    // The value is handed over before the condition below is calculated, so a condition that reads
    // the script value sees this object's.
    if (report) report->SetScriptValue(value_);
    highlight_.Active = false;
    if (!highlight_.Condition.empty() && report) highlight_.Active = ConditionHolds(report->Calc(highlight_.Condition));
    // Compares finished texts, so values that look alike after formatting count as a repeat. Rows
    // A, A, B show A, nothing, B; lastShownValue_ stays A while hiding, so a third A would be
    // hidden too.
    if (SuppressRepeated) {
        const std::string text = Utf16ToUtf8(memo_.Text());
        if (!lastShownValue_.IsNull() && lastShownValue_.IsString() && lastShownValue_.AsString() == text)
            memo_.Clear();
        else
            lastShownValue_ = Variant(text);
    }
    // Comes last, when memo_ holds its final text. The receiving memo has expressions switched
    // off, so its own FetchData does not expand text that is already a result.
    if (flowTo_) {
        StartParts();
        CutPart();
        flowTo_->memo_.SetText(partText_);
        flowTo_->AllowExpressions = false;
    }
}

void TrpCustomMemoView::PrintStart() {
    TrpStretcheable::PrintStart();
    if (!DataBound()) savedText_ = memo_.Text();
}

void TrpCustomMemoView::PrintEnd() {
    if (!DataBound()) memo_.SetText(savedText_);
    TrpStretcheable::PrintEnd();
}

// Replaces the first occurrence of each marker; for copy 2 the name comes from the global variable
// "CopyName2".
void TrpCustomMemoView::FillPageTotals() {
    if (!AllowExpressions) return;
    std::u16string text = memo_.Text();
    bool changed = false;
    if (std::size_t at = FindNoCase(text, kTotalPagesMarker); at != std::u16string::npos) {
        text.replace(at, kTotalPagesMarker.size(), Utf8ToUtf16(std::to_string(TotalPages)));
        changed = true;
    }
    if (std::size_t at = FindNoCase(text, kCopyNameMarker); at != std::u16string::npos) {
        const TrpValue copyName = rpGlobalVariables().Variables("CopyName" + std::to_string(CopyNo));
        text.replace(at, kCopyNameMarker.size(), Utf8ToUtf16(ValueText(copyName)));
        changed = true;
    }
    if (changed) memo_.SetText(text);
}

std::string TrpCustomMemoView::ComponentText() const {
    // A copy, so memo_ keeps its marker. The one sought here has no "#", unlike those in
    // FillPageTotals.
    std::u16string text = memo_.Text();
    if (AllowExpressions)
        if (std::size_t at = FindNoCase(text, kComponentTotalPagesMarker); at != std::u16string::npos)
            text.replace(at, kComponentTotalPagesMarker.size(), Utf8ToUtf16(std::to_string(TotalPages)));
    return Utf16ToUtf8(text);
}

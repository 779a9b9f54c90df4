/*
 * Turns text into the form that stands between the double quotes of an attribute, and back.
 * Writing uses numeric references alone, while reading also takes four named ones. VariantAttrText
 * returns text that is already escaped, and AttributeText adds the quotes without escaping, so a
 * raw text has to pass through EscapeAttrText exactly once on its way there.
 */
#include "report/xml/XmlText.h"

#include "script/library/DateTexts.h"
#include "ui/core/NumberConversion.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr std::string_view kQuotEntity = "&quot;";
constexpr std::string_view kNumericReferenceStart = "&#";

bool NeedsReference(char c) { return c == '\n' || c == '\r' || c == '"' || c == '&' || c == '<' || c == '>'; }

struct NamedEntity {
    std::string_view text;
    char character;
};
constexpr std::array<NamedEntity, 4> kNamedEntities = {{
    {"&quot;", '"'},
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
}};

}  // namespace

std::string EscapeAttrText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!NeedsReference(c)) {
            out += c;
        } else if (text.substr(i, kQuotEntity.size()) == kQuotEntity) {
            out += "&#34;";
            // Skips five characters; the loop's own step passes the sixth.
            i += kQuotEntity.size() - 1;
        } else {
            out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        }
    }
    return out;
}

// Reads in one pass and does not look at its output again: `&#38;lt;` becomes `&lt;`, not `<`.
std::string UnescapeAttrText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    // The next ';' at or after i, found again only once i has passed it: a
    // value of many references never closed is read once, not once each.
    std::optional<std::size_t> semicolon;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.size() > kNumericReferenceStart.size() && rest.starts_with(kNumericReferenceStart)) {
            if (!semicolon || (*semicolon != std::string_view::npos && *semicolon < i)) semicolon = text.find(';', i);
            if (*semicolon != std::string_view::npos) {
                // For `x&#34;y` i is 1 and the semicolon is at 5, so end is 4, the digits are "34"
                // and i moves on to 6. The semicolon lies behind "&#", so end - 2 cannot go below
                // zero.
                const std::size_t end = *semicolon - i;
                std::string_view digits = rest.substr(2, end - 2);
                int code = StrToInt(digits);
                // Keeps the low byte: 1040 gives 16.
                out += static_cast<char>(static_cast<unsigned>(code) & 0xFF);
                i += end + 1;
                continue;
            }
        }
        bool named = false;
        for (const auto& entity : kNamedEntities) {
            if (rest.starts_with(entity.text)) {
                out += entity.character;
                i += entity.text.size();
                named = true;
                break;
            }
        }
        // An unmatched '&' is copied alone, and what follows it is read as ordinary text.
        if (!named) out += text[i++];
    }
    return out;
}

std::string VariantAttrText(const TrpValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FloatToStr(d); }
        std::string operator()(const std::string& s) const { return EscapeAttrText(s); }
        std::string operator()(const Variant& v) const {
            if (v.IsArray()) return {};
            switch (v.VarType()) {
            case varBoolean: return (*this)(v.AsBoolean());
            // The whole part is the day and the fraction the time, so 45000.75 is written as day
            // 45000.
            case varDate: return EscapeAttrText(DateText(std::floor(v.AsDate())));
            default: return EscapeAttrText(VarToStr(v));
            }
        }
    };
    return std::visit(Visitor{}, value);
}

// The leading blank lets results be joined directly behind an element name or one another.
std::string AttributeText(std::string_view name, std::string_view value) {
    std::string text = " ";
    text += name;
    text += "=\"";
    text += value;
    text += '"';
    return text;
}

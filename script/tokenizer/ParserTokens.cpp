// Words, punctuation, numbers, string literals and bracketed text.
#include "script/tokenizer/Parser.h"

#include "platform/text/Utf8Text.h"

#include <algorithm>

#include <cstdint>

// The -1 doubles as the "not a digit" test in ReadDigits and the \x escape, and since 0 to 9 map
// to themselves the same function serves decimal character codes.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

namespace {

// Character codes saturate here; the UTF-8 encoder writes U+FFFD for them.
constexpr std::uint32_t kBeyondLargestCode = 0x110000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends one digit in the given base: 4 then 1 in base 16 gives 4 * 16 + 1 = 65. The cap keeps a
// long run of digits from wrapping round to a valid code, and once reached it holds, since a
// further digit only makes the product larger.
void AccumulateCode(std::uint32_t& code, std::uint32_t base, int digit) {
    code = std::min<std::uint64_t>(std::uint64_t{code} * base + static_cast<std::uint32_t>(digit), kBeyondLargestCode);
}

// The printable ASCII characters that are neither letters, digits nor the blank. The underscore
// (95) is among them, so a name starting with one must be tried as a word before it is tried as
// punctuation.
bool IsPunctuation(unsigned char c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string TscParser::ReadWord() {
    SkipBlanks();
    // Digits are identifier characters by default, so the first character needs its own test;
    // without it "12" would be read as a word.
    if (position_ > size_ || !IsIdentChar(At(position_)) || IsDigit(At(position_))) return {};
    while (position_ <= size_ && IsIdentChar(At(position_))) ++position_;
    // SkipBlanks has set tokenStart_ to the word's first character; positions count from 1, hence
    // the minus one.
    return text_.substr(static_cast<std::size_t>(tokenStart_ - 1), static_cast<std::size_t>(position_ - tokenStart_));
}

std::string TscParser::ReadIdentifier() {
    std::string word = ReadWord();
    if (!word.empty() && IsKeyword(word)) {
        // Goes back to the word's start, past the blanks already skipped, so that the caller can
        // read the keyword itself with ReadWord.
        position_ = tokenStart_;
        return {};
    }
    return word;
}

// Unlike ReadWord and ReadNumber it skips no blanks and leaves tokenStart_ alone: at a blank it
// returns empty.
std::string TscParser::ReadPunctuation() {
    if (position_ > size_ || !IsPunctuation(static_cast<unsigned char>(At(position_)))) return {};
    return std::string(1, At(position_++));
}

bool TscParser::ReadDigits(bool hexadecimal) {
    const int start = position_;
    while (position_ <= size_ && (hexadecimal ? HexDigitValue(At(position_)) >= 0 : IsDigit(At(position_)))) ++position_;
    return position_ > start;
}

// The prefix is tried first, and a prefix with no hexadecimal digit after it is no number at all.
// An empty HexSequence matches nothing, which leaves only decimal numbers.
bool TscParser::ReadInteger() {
    const int start = position_;
    if (StartsWithAt(position_, HexSequence)) {
        position_ += static_cast<int>(HexSequence.size());
        if (ReadDigits(true)) return true;
        position_ = start;
        return false;
    }
    return ReadDigits(false);
}

bool TscParser::ReadReal() {
    if (!ReadInteger()) return false;
    // A point without a digit after it is left to the grammar ("1..5").
    if (position_ < size_ && At(position_) == '.' && IsDigit(At(position_ + 1))) {
        ++position_;
        ReadDigits(false);
    }
    if (position_ <= size_ && (At(position_) == 'e' || At(position_) == 'E')) {
        // Remembers where the letter stands, because it belongs to the number only if digits
        // follow: "2e-3" is taken whole, while "2em" gives "2" and leaves "em". In a hexadecimal
        // number E is a digit that ReadInteger has already consumed.
        const int exponent = position_++;
        if (position_ <= size_ && (At(position_) == '+' || At(position_) == '-')) ++position_;
        if (!ReadDigits(false)) position_ = exponent;
    }
    return true;
}

std::string TscParser::ReadNumber() {
    SkipBlanks();
    if (!ReadReal()) return {};
    const std::string_view token = std::string_view(text_).substr(static_cast<std::size_t>(tokenStart_ - 1),
                                                                  static_cast<std::size_t>(position_ - tokenStart_));
    if (HexSequence.empty() || HexSequence == "$") return std::string(token);
    // Every dialect's hexadecimal prefix comes back as "$".
    std::string number;
    // With the prefix "0x" the token "0x1F" becomes "$1F"; characters outside the prefix are
    // copied as they are.
    for (std::size_t at = 0; at < token.size();) {
        if (token.substr(at, HexSequence.size()) == HexSequence) {
            number += '$';
            at += HexSequence.size();
        } else {
            number += token[at++];
        }
    }
    return number;
}

// Appends the decoded text of one quoted part to out. On failure both the position and out return
// to their state at entry, so parts read earlier survive.
bool TscParser::ReadQuotedPart(std::string& out) {
    if (StringQuotes.empty() || position_ > size_ || At(position_) != StringQuotes[0]) return false;
    const char quote = StringQuotes[0];
    const int start = position_;
    const std::size_t kept = out.size();
    ++position_;
    while (position_ <= size_) {
        const char c = At(position_);
        // A control character other than the tab, a line end included, stops the scan and leaves
        // the literal unterminated.
        if (c != '\t' && static_cast<unsigned char>(c) < 32) break;
        if (SpecStrChar && c == '\\') {
            if (++position_ > size_) break;
            const char escaped = At(position_++);
            switch (LowerAscii(escaped)) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                // Takes as many hexadecimal digits as follow: \x41 is code 65, the letter A, but
                // \x041B is one code and not A followed by B. With no digit nothing is appended.
                std::uint32_t code = 0;
                bool any = false;
                for (; position_ <= size_ && HexDigitValue(At(position_)) >= 0; ++position_, any = true)
                    AccumulateCode(code, 16, HexDigitValue(At(position_)));
                if (any) platform::AppendUtf8(out, code);
                break;
            }
            default: out += escaped; break;
            }
            continue;
        }
        if (c == quote) {
            // Without escapes a doubled quote stands for one: 'it''s' gives it's. With them the
            // first quote closes the part, and the next one opens another part in
            // ReadStringLiteral.
            if (!SpecStrChar && position_ < size_ && At(position_ + 1) == quote) {
                out += quote;
                position_ += 2;
                continue;
            }
            ++position_;
            return true;
        }
        out += c;
        ++position_;
    }
    // An unterminated literal is no string.
    position_ = start;
    out.resize(kept);
    return false;
}

bool TscParser::ReadCharacterCodePart(std::string& out) {
    if (position_ > size_ || At(position_) != '#') return false;
    const int start = position_++;
    // ReadInteger only moves the position, so the place after # is kept to look for the prefix
    // again and compute the code from its digits. Both #65 and, with the prefix "$", #$41 give the
    // letter A.
    const int digits = position_;
    if (!ReadInteger()) {
        position_ = start;
        return false;
    }
    std::uint32_t code = 0;
    const bool hexadecimal = StartsWithAt(digits, HexSequence);
    for (int at = digits + (hexadecimal ? static_cast<int>(HexSequence.size()) : 0); at < position_; ++at)
        AccumulateCode(code, hexadecimal ? 16 : 10, HexDigitValue(At(at)));
    platform::AppendUtf8(out, code);
    return true;
}

// Joins parts that touch, with no blanks between them: 'ab'#33'c' becomes 'ab!c'.
std::string TscParser::ReadStringLiteral() {
    SkipBlanks();
    std::string value;
    bool any = false;
    while (ReadQuotedPart(value) || ReadCharacterCodePart(value)) any = true;
    // An empty literal returns its two quotes, so an empty result means that no literal was there.
    if (!any) return {};
    return "'" + value + "'";
}

std::string TscParser::ReadBracketedText() {
    SkipBlanks();
    const int start = position_;
    // The opening bracket is already consumed, so the count starts at 1. Angle and square brackets
    // share it, and those inside quotes are ignored. For "A<B>>" the result is "A<B>" with the
    // position left on the last bracket; without a closing one the text runs to the end.
    int level = 1;
    bool inDouble = false;
    bool inSingle = false;
    for (; position_ <= size_; ++position_) {
        const char c = At(position_);
        if (!inDouble && !inSingle) {
            if (c == '<' || c == '[') ++level;
            if ((c == '>' || c == ']') && --level == 0) break;
        }
        if (c == '"' && !inSingle) inDouble = !inDouble;
        else if (c == '\'' && !inDouble) inSingle = !inSingle;
    }
    return text_.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(position_ - start));
}

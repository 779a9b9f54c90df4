/*
 * Finds the bytes of a character in UTF-8 text by its position, counted from 1. Between calls it
 * remembers how many leading bytes are ASCII and where the last character found beyond them
 * starts, so a forward walk need not begin again. Whoever changes the text must report it through
 * ChangedFrom or Replaced, or Find may answer from stale offsets.
 */
#include "script/core/TextCharacterIndex.h"

#include "platform/text/Utf8Text.h"
#include "script/core/ScriptErrors.h"

namespace {

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

}  // namespace

TextCharacterIndex::Span TextCharacterIndex::Find(const std::string& text, std::int64_t position) {
    if (asciiBytes_ > text.size()) ChangedFrom(0);
    // The ASCII part grows only as far as it is asked for.
    while (asciiBytes_ < text.size() && static_cast<std::int64_t>(asciiBytes_) < position && IsAscii(text[asciiBytes_]))
        ++asciiBytes_;
    if (position >= 1 && position <= static_cast<std::int64_t>(asciiBytes_))
        return {static_cast<std::size_t>(position - 1), 1};
    std::int64_t count = static_cast<std::int64_t>(asciiBytes_);
    std::size_t at = asciiBytes_;
    // The count starts one short because the remembered character is read again: from character
    // 10, a search for 12 reads three. Earlier positions start from the end of the ASCII part.
    if (cursorIndex_ > count && cursorIndex_ <= position && cursorOffset_ < text.size()) {
        count = cursorIndex_ - 1;
        at = cursorOffset_;
    }
    while (at < text.size()) {
        const std::size_t start = at;
        platform::NextCodePoint(text, at);
        if (++count == position) {
            cursorIndex_ = position;
            cursorOffset_ = start;
            return {start, at - start};
        }
    }
    // Walked to the end: the count is the text's length.
    throw EScriptRangeError("Индекс символа " + std::to_string(position) + " вне строки длиной " + std::to_string(count));
}

void TextCharacterIndex::ChangedFrom(std::size_t offset) {
    if (asciiBytes_ > offset) asciiBytes_ = offset;
    // Index 0 can never pass Find's test for a usable cursor.
    if (cursorOffset_ >= offset) cursorIndex_ = 0;
}

// Sizes are in bytes, so an ASCII letter replaced by a two-byte one shifts all that follows.
void TextCharacterIndex::Replaced(std::size_t offset, std::size_t oldSize, const std::string& character) {
    if (character.size() != oldSize) {
        ChangedFrom(offset);
        return;
    }
    // The same number of bytes: every character stays where it was.
    if (offset < asciiBytes_ && !character.empty() && !IsAscii(character[0])) asciiBytes_ = offset;
}

// An empty text gives one zero byte, so the result is never empty.
std::string LeadingCharacter(const std::string& text) {
    if (text.empty()) return std::string(1, '\0');
    std::size_t end = 0;
    platform::NextCodePoint(text, end);
    return text.substr(0, end);
}

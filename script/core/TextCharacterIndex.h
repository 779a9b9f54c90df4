#pragma once
// Finds the characters (code points) of a UTF-8 text by their 1-based index
// without walking the text from its start every time: it remembers how far
// the text is plain ASCII and where the last character it found begins, so
// a loop over a string's characters stays linear. The owner of the text
// tells it what changed.

#include <cstddef>
#include <cstdint>
#include <string>

class TextCharacterIndex {
public:
    struct Span {
        std::size_t offset;
        std::size_t size;
    };

    // The bytes of the character at `position`; EScriptRangeError outside the text.
    Span Find(const std::string& text, std::int64_t position);
    // The text changed from byte `offset` on; what lies before holds.
    void ChangedFrom(std::size_t offset);
    // The character of `oldSize` bytes at `offset` became `character`.
    void Replaced(std::size_t offset, std::size_t oldSize, const std::string& character);

private:
    // The first asciiBytes_ bytes are known to be ASCII, one character each.
    std::size_t asciiBytes_ = 0;
    // The character found last, past the ASCII part: its index (0: none) and its first byte.
    std::int64_t cursorIndex_ = 0;
    std::size_t cursorOffset_ = 0;
};

// The first character of a text, a zero character for an empty one: what
// a text stores when it is put into one character's place.
std::string LeadingCharacter(const std::string& text);

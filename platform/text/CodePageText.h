#pragma once
// 8-bit text in the system's numbered code pages (1251, 866, 10007, 932...)
// to and from UTF-8, through the C library's converters: the code page's
// number names its converter. A single-byte code page's bytes 80-9F that it
// leaves undefined stand for the control characters of their value, as the
// system reads them, so every such byte comes back as it went.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The converter's name of a code page; null for a code page it has none for
// (the symbol page 42 among them).
const char* CodePageConverterName(std::uint32_t codePage);

// Nothing when the code page has no converter or a byte is not text in it.
std::optional<std::string> CodePageToUtf8(std::uint32_t codePage, std::string_view bytes);
// Nothing when the code page has no converter or a character has no place in
// it; with a replacement byte such a character becomes that byte instead.
std::optional<std::string> Utf8ToCodePage(std::uint32_t codePage, std::string_view text,
                                          std::optional<char> replacement = std::nullopt);

}  // namespace platform

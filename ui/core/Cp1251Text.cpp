#include "ui/core/Cp1251Text.h"

#include "platform/text/CodePageText.h"

namespace {

constexpr std::uint32_t kCp1251 = 1251;

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
    // Every byte of 1251 reads as a character (0x98 as its control character).
    return platform::CodePageToUtf8(kCp1251, bytes).value_or(std::string());
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) { return platform::Utf8ToCodePage(kCp1251, text); }

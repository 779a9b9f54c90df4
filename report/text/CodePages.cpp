/*
 * Converts 8-bit text to and from UTF-16 with UTF-8 as the step between: the platform's converter
 * links a code page with UTF-8, and the UTF-16 helpers do the other half. A conversion first
 * settles the character set and code page into one concrete page number; UTF-8 as that page skips
 * the platform converter. A second table gives the locale of a character set.
 */
#include "report/text/CodePages.h"

#include "platform/system/Languages.h"
#include "platform/system/LastError.h"
#include "platform/text/Fonts.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/OSError.h"

#include "platform/text/CodePageText.h"

#include <optional>
#include <utility>

namespace {

struct CharsetCodePage {
    std::uint8_t charset;
    std::uint32_t codePage;
};

// The system's character-set table.
constexpr CharsetCodePage kCharsetCodePages[] = {
    {0, 1252},   {2, 42},     {128, 932},  {129, 949},  {130, 1361}, {134, 936}, {136, 950}, {161, 1253},
    {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250},
};

constexpr std::pair<std::uint8_t, std::uint32_t> kCharsetLocales[] = {
    {128, 1041}, {129, 1042}, {130, 2066}, {134, 2052},  {136, 3076}, {161, 1032}, {162, 1055},
    {163, 1066}, {177, 1037}, {178, 13313}, {186, 1061}, {204, 1049}, {222, 1054}, {238, 1029},
};

// The order of the tests matters, since a character set may itself yield CP_OEMCP or CP_MACCP,
// which the later lines turn into a real page: OEM_CHARSET with page 0 goes from 0 to 1 to 866. A
// non-zero page leaves the character set unread, so an unknown set raises just with page 0.
std::uint32_t ResolveCodePage(std::uint8_t charset, std::uint32_t codePage) {
    if (codePage == CP_ACP) codePage = CharSetToCodePage(charset);
    if (codePage == CP_OEMCP) return kSystemOemCodePage;
    if (codePage == CP_MACCP) return kSystemMacCodePage;
    return codePage;
}

}  // namespace

std::uint32_t CharSetToCodePage(std::uint32_t charset) {
    switch (charset) {
        case platform::DEFAULT_CHARSET: return kSystemAnsiCodePage;
        case platform::MAC_CHARSET: return CP_MACCP;
        case platform::OEM_CHARSET: return CP_OEMCP;
        default: break;
    }
    for (const auto& entry : kCharsetCodePages)
        if (entry.charset == charset) return entry.codePage;
    throw Exception(SysErrorMessage(platform::ERROR_INVALID_PARAMETER));
}

std::u16string AnsiToUnicode(std::string_view text, std::uint8_t charset, std::uint32_t codePage) {
    // Returns before the page is resolved, so empty text raises nothing even for an unknown
    // character set.
    if (text.empty()) return {};
    codePage = ResolveCodePage(charset, codePage);
    if (codePage == CP_UTF8) return Utf8ToUtf16(text);
    std::optional<std::string> utf8 = platform::CodePageToUtf8(codePage, text);
    return utf8 ? Utf8ToUtf16(*utf8) : std::u16string();
}

std::string UnicodeToAnsi(std::u16string_view text, std::uint8_t charset, std::uint32_t codePage) {
    if (text.empty()) return {};
    codePage = ResolveCodePage(charset, codePage);
    if (codePage == CP_UTF8) return Utf16ToUtf8(text);
    return platform::Utf8ToCodePage(codePage, Utf16ToUtf8(text)).value_or(std::string());
}

std::u16string ThroughCharsetCodePage(std::u16string_view text, std::uint8_t charset) {
    constexpr char kNoPlace = '?';
    std::uint32_t codePage = 0;
    try {
        codePage = ResolveCodePage(charset, CP_ACP);
    } catch (const Exception&) {
        return std::u16string(text);
    }
    std::optional<std::string> bytes = platform::Utf8ToCodePage(codePage, Utf16ToUtf8(text), kNoPlace);
    // Both directions must succeed; a failure of either one gives the original text back.
    std::optional<std::string> back = bytes ? platform::CodePageToUtf8(codePage, *bytes) : std::nullopt;
    return back ? Utf8ToUtf16(*back) : std::u16string(text);
}

std::uint32_t CharsetToLocale(std::uint8_t charset) {
    for (const auto& [set, locale] : kCharsetLocales)
        if (set == charset) return locale;
    return platform::GetSystemDefaultLangID();
}

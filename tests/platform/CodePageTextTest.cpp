// The code pages the report engine names (its character sets' pages, the
// OEM and Macintosh ones) converted both ways and checked, byte by byte,
// against the system's iconv program.
#include "../support/PdfPages.h"
#include "../support/TempFolder.h"

#include "platform/text/CodePageText.h"
#include "platform/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace platform;

namespace {

constexpr std::uint32_t kSingleBytePages[] = {866,  874,  1250, 1251, 1252, 1253, 1254,
                                              1255, 1256, 1257, 1258, 10007};
constexpr unsigned char kFirstUpper = 0x80;
constexpr unsigned char kLastControl = 0x9F;

// What the iconv program makes of each byte 1-255 on its own line; an empty
// line for a byte it has no character for. The newline byte is left out.
std::vector<std::string> IconvByteByByte(std::uint32_t codePage) {
    TempFolder folder;
    std::string lines;
    for (int b = 1; b < 256; ++b)
        if (b != '\n') lines += std::string(1, static_cast<char>(b)) + "\n";
    std::string file = folder.Write("bytes", lines);
    std::istringstream out(pdfpages::Run(std::string("iconv -c -f ") + CodePageConverterName(codePage) +
                                         " -t UTF-8 " + pdfpages::Quoted(file) + " || true"));
    std::vector<std::string> decoded(256);
    for (int b = 1; b < 256; ++b)
        if (b != '\n') std::getline(out, decoded[static_cast<std::size_t>(b)]);
    return decoded;
}

std::string IconvText(const std::string& from, const std::string& to, const std::string& text) {
    TempFolder folder;
    return pdfpages::Run("iconv -f " + from + " -t " + to + " " + pdfpages::Quoted(folder.Write("text", text)));
}

TEST(CodePageTextTest, EverySingleByteAgreesWithIconvAndComesBack) {
    for (std::uint32_t codePage : kSingleBytePages) {
        ASSERT_TRUE(CodePageConverterName(codePage)) << codePage;
        std::vector<std::string> expected = IconvByteByByte(codePage);
        for (int b = 1; b < 256; ++b) {
            if (b == '\n') continue;
            const std::string byte(1, static_cast<char>(b));
            std::optional<std::string> text = CodePageToUtf8(codePage, byte);
            std::string want = expected[static_cast<std::size_t>(b)];
            // A byte 80-9F the page leaves undefined is the control character of its value.
            if (want.empty() && b >= kFirstUpper && b <= kLastControl) AppendUtf8(want, static_cast<char32_t>(b));
            if (want.empty()) {
                EXPECT_FALSE(text) << codePage << " byte " << b;
                continue;
            }
            ASSERT_TRUE(text) << codePage << " byte " << b;
            EXPECT_EQ(*text, want) << codePage << " byte " << b;
            EXPECT_EQ(Utf8ToCodePage(codePage, *text), byte) << codePage << " byte " << b;
        }
    }
}

TEST(CodePageTextTest, DoubleBytePagesAgreeWithIconvBothWays) {
    const struct {
        std::uint32_t codePage;
        const char* text;
    } cases[] = {{932, "日本語のテキスト ABC"}, {936, "中文文本 123"}, {949, "한국어 텍스트"},
                 {950, "中文本文 xyz"},        {1361, "한국어"},         {65001, "Полёт №7"}};
    for (const auto& c : cases) {
        const char* name = CodePageConverterName(c.codePage);
        ASSERT_TRUE(name) << c.codePage;
        std::string bytes = IconvText("UTF-8", name, c.text);
        EXPECT_EQ(Utf8ToCodePage(c.codePage, c.text), bytes) << c.codePage;
        EXPECT_EQ(CodePageToUtf8(c.codePage, bytes), c.text) << c.codePage;
    }
}

TEST(CodePageTextTest, WhatCannotConvertGivesNothingOrTheReplacement) {
    EXPECT_EQ(CodePageConverterName(42), nullptr);  // the symbol page
    EXPECT_FALSE(CodePageToUtf8(42, "abc"));
    EXPECT_FALSE(Utf8ToCodePage(42, "abc"));
    EXPECT_FALSE(Utf8ToCodePage(1252, "Жук"));
    EXPECT_EQ(Utf8ToCodePage(1252, "aЖb€", '?'), "a?b\x80");
    EXPECT_EQ(Utf8ToCodePage(932, "a\xD0\x96" "b", '?'), "a\x84\x47" "b");  // Ж has a place in 932
    EXPECT_FALSE(Utf8ToCodePage(1251, "\xFF"));  // malformed UTF-8
    EXPECT_FALSE(CodePageToUtf8(932, "\x82"));   // a lead byte cut short
    // A control character has a byte only where the page leaves that byte undefined.
    EXPECT_EQ(Utf8ToCodePage(1251, "\xC2\x98"), "\x98");
    EXPECT_FALSE(Utf8ToCodePage(1251, "\xC2\x88"));
}

}  // namespace

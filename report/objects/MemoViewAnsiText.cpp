/*
 * Converts the memo's UTF-16 text to and from 8-bit text in the code page of the font's character
 * set, and to and from UTF-8 limited to what that code page holds. The default character set skips
 * the code pages. Setters check the conversion before they touch the memo, so a failure leaves its
 * text unchanged.
 */
#include "report/objects/MemoView.h"

#include "platform/text/Fonts.h"
#include "report/text/CodePages.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"

#include <string>

namespace {

bool UsesDefaultCharset(int charset) { return charset == platform::DEFAULT_CHARSET; }

[[noreturn]] void CannotConvert(int charset) {
    throw Exception("Текст не переводится в кодовую страницу набора символов " +
                    std::to_string(charset));
}

}  // namespace

std::string TrpCustomMemoView::AnsiText() const {
    const int charset = Font().Charset();
    const std::u16string text = memo_.Text();
    if (UsesDefaultCharset(charset)) return Utf16ToUtf8(text);
    const auto set = static_cast<std::uint8_t>(charset);
    std::string bytes = UnicodeToAnsi(ThroughCharsetCodePage(text, set), set, CP_ACP);
    // An empty result counts as failure only when there was text to convert; an empty memo gives
    // an empty string.
    if (bytes.empty() && !text.empty()) CannotConvert(charset);
    return bytes;
}

void TrpCustomMemoView::SetAnsiText(std::string_view text) {
    const int charset = Font()->Charset();
    if (UsesDefaultCharset(charset)) return memo_.SetText(Utf8ToUtf16(text));
    std::u16string wide = AnsiToUnicode(text, static_cast<std::uint8_t>(charset), CP_ACP);
    if (wide.empty() && !text.empty()) CannotConvert(charset);
    memo_.SetText(wide);
}

std::string TrpCustomMemoView::ScriptAnsiText() const {
    const int charset = Font().Charset();
    if (UsesDefaultCharset(charset)) return AnsiText();
    // Decoding the converted bytes again shows the script the replacements too, not the memo's
    // original characters.
    return Utf16ToUtf8(AnsiToUnicode(AnsiText(), static_cast<std::uint8_t>(charset), CP_ACP));
}

void TrpCustomMemoView::SetScriptAnsiText(std::string_view text) {
    const int charset = Font()->Charset();
    if (UsesDefaultCharset(charset)) return SetAnsiText(text);
    const std::string bytes = UnicodeToAnsi(Utf8ToUtf16(text), static_cast<std::uint8_t>(charset), CP_ACP);
    if (bytes.empty() && !text.empty()) CannotConvert(charset);
    SetAnsiText(bytes);
}

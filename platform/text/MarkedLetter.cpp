#include "platform/text/MarkedLetter.h"

#include "platform/text/LetterCase.h"
#include "platform/text/Utf8Text.h"

namespace platform {
namespace {

// The keys of the Russian layout, each with the character the Latin layout
// gives on the same key.
constexpr struct {
    char32_t latin, russian;
} kSameKey[] = {
    {U'q', U'й'}, {U'w', U'ц'}, {U'e', U'у'}, {U'r', U'к'}, {U't', U'е'}, {U'y', U'н'}, {U'u', U'г'},
    {U'i', U'ш'}, {U'o', U'щ'}, {U'p', U'з'}, {U'[', U'х'}, {U']', U'ъ'}, {U'a', U'ф'}, {U's', U'ы'},
    {U'd', U'в'}, {U'f', U'а'}, {U'g', U'п'}, {U'h', U'р'}, {U'j', U'о'}, {U'k', U'л'}, {U'l', U'д'},
    {U';', U'ж'}, {U'\'', U'э'}, {U'z', U'я'}, {U'x', U'ч'}, {U'c', U'с'}, {U'v', U'м'}, {U'b', U'и'},
    {U'n', U'т'}, {U'm', U'ь'}, {U',', U'б'}, {U'.', U'ю'}, {U'`', U'ё'},
};

// The Latin layout's character on the key of a lower-case character.
char32_t KeyOf(char32_t lower) {
    for (const auto& key : kSameKey)
        if (key.russian == lower) return key.latin;
    return lower;
}

}  // namespace

char32_t MarkedLetter(std::string_view label) {
    std::u32string text = DecodeUtf8(label);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') continue;
        if (text[i + 1] != U'&') return LowerLetter(text[i + 1]);
        ++i;
    }
    return 0;
}

bool ChoosesMarkedLetter(char32_t typed, char32_t marked) {
    if (marked == 0) return false;
    const char32_t lower = LowerLetter(typed);
    return LowerLetter(marked) == lower || KeyOf(LowerLetter(marked)) == KeyOf(lower);
}

bool IsMarkedLetter(char32_t typed, std::string_view label) { return ChoosesMarkedLetter(typed, MarkedLetter(label)); }

}  // namespace platform

// The system language from locale names.

#include "platform/system/Languages.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

// Codeset and modifier suffixes are ignored, and a bare "ru" gives the same identifier as "ru_RU".
// The language part must match whole: "jap_XX" is not taken for "ja" and gets the neutral 0x0400.
TEST(Languages, LocaleNamesGiveLanguageIdentifiers) {
    const struct {
        const char* locale;
        LANGID id;
    } cases[] = {
        {"ja_JP.UTF-8", 0x0411}, {"ru_RU.UTF-8", 0x0419}, {"en_US", 0x0409}, {"ru", 0x0419},
        {"de_DE@euro", 0x0407},  {"C", 0x0400},           {"POSIX", 0x0400}, {"", 0x0400},
        {"jap_XX", 0x0400},
    };
    for (const auto& c : cases) EXPECT_EQ(LangIdOfLocale(c.locale), c.id) << c.locale;
    EXPECT_EQ(PRIMARYLANGID(LangIdOfLocale("ja_JP")), LANG_JAPANESE);
}

TEST(Languages, TheFirstSetLocaleVariableDecides) {
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "");  // set but empty: passed over
    environment.Set("LC_MESSAGES", "ja_JP.UTF-8");
    environment.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0411);
    // The next call falls through to LANG, which shows that the answer is not kept from the first
    // call.
    environment.Unset("LC_MESSAGES");
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0419);
}

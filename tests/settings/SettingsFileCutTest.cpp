// A settings file cut short anywhere loads with a warning or is refused
// (when its kind cannot be told), but where the cut leaves a whole file of
// its type alone, which the design's format opens silently with every
// default; the keys it lacks take their defaults, named in one warning. A
// whole file lacking keys takes their defaults without a word.

#include "tests/settings/SettingsFileKinds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace settings_file_kinds;

TEST(SettingsFileCut, AFileCutAnywhereIsRefusedOrWarnedOf) {
    TempFolder folder;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string whole = (folder.Path() / "whole.cfg").string();
        std::filesystem::remove(whole);  // the writer keeps what another kind left
        kind.write(whole);
        const std::string text = ReadFileBytes(whole);
        ASSERT_EQ(kind.read(whole).error, "");
        ASSERT_EQ(kind.read(whole).warnings.size(), 0u);
        int silent = 0;
        // The type and the section head, whole lines, and nothing after them.
        const std::size_t keysFrom = text.find("\r\n", text.find("[Params")) + 2;
        const auto onlyItsType = [&](std::size_t cut) {
            return cut <= keysFrom && cut > 0 && (text[cut - 1] == '\n' || text[cut - 1] == '\r');
        };
        // Every cut but the last line break's second half, which leaves the file whole.
        for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
            const KindRead read = kind.read(folder.Write("cut.cfg", text.substr(0, cut)));
            if (onlyItsType(cut)) {
                EXPECT_TRUE(read.warnings.empty()) << "cut after " << cut << " bytes";
                continue;
            }
            if (read.error.empty() && read.warnings.empty()) {
                ++silent;
                ADD_FAILURE() << "cut after " << cut << " bytes loads silently: …" << text.substr(cut > 30 ? cut - 30 : 0, 30);
                if (silent > 3) break;
            }
        }
    }
}

namespace {

// The text without the lines from `from` up to (not including) `to`.
std::string WithoutLines(const std::string& text, std::size_t from, std::size_t to) {
    return text.substr(0, from) + text.substr(to);
}

// Where the n-th line after the one at `at` begins.
std::size_t LinesOn(const std::string& text, std::size_t at, int n) {
    for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
    return at;
}

int Named(const std::string& warning) {
    int count = 0;
    for (std::size_t at = warning.find("«"); at != std::string::npos; at = warning.find("«", at + 1)) ++count;
    return count;
}

}  // namespace

// A file that lacks keys opens, each taking its default; only one that
// plainly ends early says so, in one warning naming them all.
TEST(SettingsFileCut, AFileLackingKeysOpensWithTheirDefaultsNamedOnlyWhenItEndsEarly) {
    TempFolder folder;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = (folder.Path() / "whole.cfg").string();
        std::filesystem::remove(path);  // the writer keeps what another kind left
        kind.write(path);
        const std::string text = ReadFileBytes(path);
        const KindRead whole = kind.read(path);
        const std::size_t params = LinesOn(text, text.find("[Params"), 1);
        const struct {
            const char* what;
            std::string text;
            bool cutShort;
        } cases[] = {
            {"the first key gone", WithoutLines(text, params, LinesOn(text, params, 1)), false},
            {"its second and third keys gone", WithoutLines(text, LinesOn(text, params, 1), LinesOn(text, params, 3)), false},
            {"the file ends after its third key", text.substr(0, LinesOn(text, params, 3)), true},
            {"only its type", text.substr(0, text.find("[Params")), false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const KindRead read = kind.read(folder.Write("lacking.cfg", c.text));
            ASSERT_EQ(read.error, "");
            ASSERT_EQ(read.warnings.size(), c.cutShort ? 1u : 0u);
            if (c.cutShort) {
                EXPECT_GT(Named(read.warnings[0]), 3) << read.warnings[0];
                EXPECT_EQ(read.warnings[0].rfind("Файл обрывается, в нём нет значений: «", 0), 0u) << read.warnings[0];
            }
            // The numbers the clean file holds are the defaults the reader takes.
            for (const NumberKey& key : kind.numbers())
                EXPECT_NEAR(read.values.at(key.control), whole.values.at(key.control), 1e-9) << key.key;
        }
    }
}

TEST(SettingsFileCut, AFileThatEndsEarlyNamesEachKeyMissingWithTheValueTakenForIt) {
    TempFolder folder;
    const std::vector<TSettingsFileKey> keys = {
        {"first", "Edit1", 1, 3}, {"middle", "Edit2", 10, 75}, {"flag", "Box1", 0, 1}};
    const TSettingsFileFormat format{5, keys, [](const char* control) { return std::string(control); }};
    const std::string head = "[RecordType]\r\nRecordType=5\r\n[ParamsEasy]\r\n";
    const struct {
        std::string text;
        std::string warning;  // empty: none
    } cases[] = {
        {head + "first=4\r\nflag=0\r\n", ""},
        {head + "first=4\r\n", "Файл обрывается, в нём нет значений: «Edit2» (взято 7,5), «Box1» (взято включено)."},
        {head + "first=4\r\nmiddle=7", "Файл обрывается, в нём нет значений: «Box1» (взято включено)."},
        {"[RecordType]\r\nRecordType=5\r\n", ""},
        {"[RecordType]\r\nRecordType=5", "Файл обрывается, в нём нет значений: «Edit1» (взято 3), «Edit2» (взято 7,5), «Box1» (взято включено)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TSettingsFileRead read = ReadSettingsFile(folder.Write("shared.cfg", c.text), format);
        ASSERT_TRUE(read.Ok()) << read.Error;
        EXPECT_EQ(read.Values.at("Edit2"), 7.5);
        EXPECT_EQ(read.Values.at("Box1"), c.text.find("flag=0") != std::string::npos ? 0 : 1);
        EXPECT_EQ(read.Warnings.empty() ? std::string() : read.Warnings.back(), c.warning);
    }
}

TEST(SettingsFileCut, AnEmptyValueIsWarnedOf) {
    TempFolder folder;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = (folder.Path() / "damaged.cfg").string();
        std::filesystem::remove(path);  // the writer keeps what another kind left
        kind.write(path);
        const std::string text = ReadFileBytes(path);
        const std::size_t params = text.find("\r\n", text.find("[Params")) + 2;
        const std::size_t firstLineEnd = text.find("\r\n", params) + 2;
        const std::string firstKey = text.substr(params, text.find('=', params) - params);
        const std::string emptied = text.substr(0, params) + firstKey + "=\r\n" + text.substr(firstLineEnd);
        const KindRead empty = kind.read(folder.Write("empty.cfg", emptied));
        EXPECT_EQ(empty.error, "");
        EXPECT_EQ(empty.warnings.size(), 1u) << "«" << firstKey << "=» is no value";
    }
}

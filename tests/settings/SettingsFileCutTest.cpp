// A settings file cut short anywhere, or lacking a key its kind always
// writes, never loads silently: it is refused, naming the first key missing,
// or loads with a warning. A key added after older files were written loads
// its default with a warning.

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
        // Every cut but the last line break's second half, which leaves the file whole.
        for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
            const KindRead read = kind.read(folder.Write("cut.cfg", text.substr(0, cut)));
            if (read.error.empty() && read.warnings.empty()) {
                ++silent;
                ADD_FAILURE() << "cut after " << cut << " bytes loads silently: …" << text.substr(cut > 30 ? cut - 30 : 0, 30);
                if (silent > 3) break;
            }
        }
    }
}

TEST(SettingsFileCut, AMissingKeyIsNamedAndAnEmptyValueWarnedOf) {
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
        const std::string withoutFirst = text.substr(0, params) + text.substr(firstLineEnd);
        const KindRead missing = kind.read(folder.Write("damaged.cfg", withoutFirst));
        SCOPED_TRACE(text.substr(0, firstLineEnd));
        EXPECT_EQ(missing.error.rfind("Файл настроек damaged.cfg повреждён или обрезан: в нём нет значения «", 0), 0u)
            << missing.error;
        EXPECT_NE(missing.error.find("(" + firstKey + ")"), std::string::npos) << missing.error;
        const std::string emptied = text.substr(0, params) + firstKey + "=\r\n" + text.substr(firstLineEnd);
        const KindRead empty = kind.read(folder.Write("empty.cfg", emptied));
        EXPECT_EQ(empty.error, "");
        EXPECT_EQ(empty.warnings.size(), 1u) << "«" << firstKey << "=» is no value";
    }
}

TEST(SettingsFileCut, AKeyAddedLaterLoadsItsDefaultAndSaysSo) {
    TempFolder folder;
    const std::string path = (folder.Path() / "old.cfg").string();
    WriteDipSettingsFile(path, DipDefaults(path));
    std::string text = ReadFileBytes(path);
    const std::size_t at = text.find("parVnShSAcc=");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find("\r\n", at) + 2 - at);
    const TDipFileRead read = ReadDipSettingsFile(folder.Write("old.cfg", text));
    ASSERT_TRUE(read.Ok()) << read.Error;
    ASSERT_EQ(read.Warnings.size(), 1u);
    EXPECT_NE(read.Warnings[0].find("в файле нет этого значения (файл записан до его появления), взято 0"),
              std::string::npos)
        << read.Warnings[0];

    // The shared reader alike, for a kind whose key came later.
    const std::vector<TSettingsFileKey> keys = {{"first", "Edit1", 1, 3}, {"later", "Edit2", 1, 7, nullptr, true}};
    const TSettingsFileFormat format{5, keys, [](const char*) { return std::string("0/10"); },
                                     [](const char* control) { return std::string(control); }};
    const TSettingsFileRead shared =
        ReadSettingsFile(folder.Write("shared.cfg", "[RecordType]\r\nRecordType=5\r\n[ParamsEasy]\r\nfirst=4\r\n"), format);
    ASSERT_TRUE(shared.Ok()) << shared.Error;
    EXPECT_EQ(shared.Values.at("Edit2"), 7);
    EXPECT_EQ(shared.Warnings,
              std::vector<std::string>{"«Edit2»: в файле нет этого значения (файл записан до его появления), взято 7."});
}

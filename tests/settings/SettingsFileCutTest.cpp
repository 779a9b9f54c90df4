// A settings file cut short anywhere, or lacking a key its kind always
// writes, never loads silently: it is refused, naming the first key missing,
// or loads with a warning. A key added after older files were written loads
// its default with a warning.

#include "settings/files/DipSettingsFile.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/files/SettingsFileChecks.h"
#include "settings/ranges/MinMaxHint.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// What a read says, for every kind alike.
struct CutRead {
    std::string error;
    std::size_t warnings = 0;
};

template <class Read>
CutRead Said(const Read& read) {
    return {read.Error, read.Warnings.size()};
}

// The defaults, moved into their fields' ranges as the window takes them.
TSettingsValues Defaults(const TSettingsFileFormat& format) {
    TSettingsValues values;
    for (const TSettingsFileKey& key : format.Keys) {
        values[key.Control] = key.Scale == 0 ? 1
                                             : ClampToRange(double(key.Missing) / key.Scale,
                                                            ParseMinMaxHint(format.RangeOf(key.Control)));
    }
    return values;
}

// The defaults as the window takes them back from a file.
TDipSettings DipDefaults(const std::string& path) {
    TDipSettings values;
    for (const TDipFileKey& key : DipFileKeys()) values[key.Control] = key.Default;
    WriteDipSettingsFile(path, values);
    for (const auto& [control, value] : ReadDipSettingsFile(path).Values) values[control] = value;
    return values;
}

struct Kind {
    const char* name;
    std::function<void(const std::string&)> write;
    std::function<CutRead(const std::string&)> read;
};

const Kind kKinds[] = {
    {"single-stage", [](const std::string& path) { WriteEasySettingsFile(path, Defaults(EasyFileFormat())); },
     [](const std::string& path) { return Said(ReadEasySettingsFile(path)); }},
    {"first stage", [](const std::string& path) { WriteFirstStageSettingsFile(path, Defaults(FirstStageFileFormat())); },
     [](const std::string& path) { return Said(ReadFirstStageSettingsFile(path)); }},
    {"second stage", [](const std::string& path) { WriteSecondStageSettingsFile(path, Defaults(SecondStageFileFormat())); },
     [](const std::string& path) { return Said(ReadSecondStageSettingsFile(path)); }},
    {"DIP", [](const std::string& path) { WriteDipSettingsFile(path, DipDefaults(path)); },
     [](const std::string& path) { return Said(ReadDipSettingsFile(path)); }},
};

}  // namespace

TEST(SettingsFileCut, AFileCutAnywhereIsRefusedOrWarnedOf) {
    TempFolder folder;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string whole = (folder.Path() / "whole.cfg").string();
        std::filesystem::remove(whole);  // the writer keeps what another kind left
        kind.write(whole);
        const std::string text = ReadFileBytes(whole);
        ASSERT_EQ(kind.read(whole).error, "");
        ASSERT_EQ(kind.read(whole).warnings, 0u);
        int silent = 0;
        // Every cut but the last line break's second half, which leaves the file whole.
        for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
            const CutRead read = kind.read(folder.Write("cut.cfg", text.substr(0, cut)));
            if (read.error.empty() && read.warnings == 0) {
                ++silent;
                ADD_FAILURE() << "cut after " << cut << " bytes loads silently: …" << text.substr(cut > 30 ? cut - 30 : 0, 30);
                if (silent > 3) break;
            }
        }
    }
}

TEST(SettingsFileCut, AMissingKeyIsNamedAndAnEmptyValueWarnedOf) {
    TempFolder folder;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = (folder.Path() / "damaged.cfg").string();
        std::filesystem::remove(path);  // the writer keeps what another kind left
        kind.write(path);
        const std::string text = ReadFileBytes(path);
        const std::size_t params = text.find("\r\n", text.find("[Params")) + 2;
        const std::size_t firstLineEnd = text.find("\r\n", params) + 2;
        const std::string firstKey = text.substr(params, text.find('=', params) - params);
        const std::string withoutFirst = text.substr(0, params) + text.substr(firstLineEnd);
        const CutRead missing = kind.read(folder.Write("damaged.cfg", withoutFirst));
        SCOPED_TRACE(text.substr(0, firstLineEnd));
        EXPECT_EQ(missing.error.rfind("Файл настроек damaged.cfg повреждён или обрезан: в нём нет значения «", 0), 0u)
            << missing.error;
        EXPECT_NE(missing.error.find("(" + firstKey + ")"), std::string::npos) << missing.error;
        const std::string emptied = text.substr(0, params) + firstKey + "=\r\n" + text.substr(firstLineEnd);
        const CutRead empty = kind.read(folder.Write("empty.cfg", emptied));
        EXPECT_EQ(empty.error, "");
        EXPECT_EQ(empty.warnings, 1u) << "«" << firstKey << "=» is no value";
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

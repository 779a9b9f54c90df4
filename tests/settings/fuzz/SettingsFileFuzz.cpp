// Any bytes as a settings file of each variant: every reader either refuses
// the file with a message or loads every key of its variant (a key newer
// than the variant's files may be left to the window), and what it loaded,
// written and read again, comes back equal and without warnings.
#include "settings/files/DipSettingsFile.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/files/SecondStageSettingsFile.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Values written and read again differ by no more than the stored scale's rounding.
constexpr double kSame = 1e-9;

std::string TempPath(const char* name) {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "settingsfuzzXXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return (folder / name).string();
}

// Every value of `a` in `b`; `b` may hold the keys `a` left to the window.
bool SameValues(const TSettingsValues& a, const TSettingsValues& b, std::size_t leftToWindow) {
    if (b.size() < a.size() || b.size() > a.size() + leftToWindow) return false;
    for (const auto& [control, value] : a) {
        const auto found = b.find(control);
        if (found == b.end() || std::fabs(found->second - value) > kSame) return false;
    }
    return true;
}

template <class Read, class Write>
void CheckReader(const std::string& input, std::size_t keyCount, Read read, Write write, std::size_t leftToWindow = 0) {
    const auto first = read(input);
    if (!first.Ok()) {
        if (first.Error.empty() || !first.Values.empty()) std::abort();
        return;
    }
    if (first.Values.size() > keyCount || first.Values.size() + leftToWindow < keyCount) std::abort();
    const std::string again = TempPath("again.cfg");
    write(again, first.Values);
    const auto second = read(again);
    if (!second.Ok() || !second.Warnings.empty() || !SameValues(first.Values, second.Values, leftToWindow)) std::abort();
}

// The first-stage window's values: those a file left to the window at the
// window's start values.
void WriteFirstStageAsTheWindowWould(const std::string& path, const TSettingsValues& values) {
    TSettingsValues all = values;
    for (const TSettingsFileKey& key : FirstStageFileKeys())
        if (key.LeavesControlWhenMissing) all.emplace(key.Control, double(key.Missing));
    WriteFirstStageSettingsFile(path, all);
}

std::size_t KeysLeftToWindow(const std::vector<TSettingsFileKey>& keys) {
    std::size_t count = 0;
    for (const TSettingsFileKey& key : keys) count += key.LeavesControlWhenMissing;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = TempPath("input.cfg");
    std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CheckReader(input, EasyFileKeys().size(), ReadEasySettingsFile, WriteEasySettingsFile);
    CheckReader(input, FirstStageFileKeys().size(), ReadFirstStageSettingsFile, WriteFirstStageAsTheWindowWould,
                KeysLeftToWindow(FirstStageFileKeys()));
    CheckReader(input, SecondStageFileKeys().size(), ReadSecondStageSettingsFile, WriteSecondStageSettingsFile);
    std::size_t dipKeys = 0;
    TDipSettings dipWritten;
    for (const TDipFileKey& key : DipFileKeys()) {
        dipWritten[key.Control] = 0;
        if (key.Read) ++dipKeys;
    }
    CheckReader(input, dipKeys, ReadDipSettingsFile, [&dipWritten](const std::string& path, const TDipSettings& values) {
        TDipSettings all = dipWritten;
        for (const auto& [control, value] : values) all[control] = value;
        WriteDipSettingsFile(path, all);
    });
    return 0;
}

// Odd values a file of any kind holds: outside the field's limits, not a
// number, or written twice. A value outside the limits is taken as it
// stands, but where the DIP window's edits clamp it; a clamp, a non-number
// and a repeat are named in the read's warnings; a file that begins with the
// UTF-8 mark reads as the same file without it.

#include "tests/settings/SettingsFileKinds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace settings_file_kinds;

namespace {

constexpr double kSame = 1e-9;
constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// The text with the value of the line "key=..." replaced.
std::string WithValue(const std::string& text, const std::string& key, const std::string& value) {
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return text;
    const std::size_t from = at + 1 + key.size() + 1;
    return text.substr(0, from) + value + text.substr(text.find("\r\n", from));
}

std::string StoredValue(const std::string& text, const std::string& key) {
    const std::size_t from = text.find("\n" + key + "=") + 1 + key.size() + 1;
    return text.substr(from, text.find("\r\n", from) - from);
}

// The warnings that name the key's field: the one line its caption opens.
std::vector<std::string> WarningsAbout(const KindRead& read, const std::string& value) {
    std::vector<std::string> found;
    for (const std::string& line : read.warnings)
        if (line.find(value) != std::string::npos) found.push_back(line);
    return found;
}

class SettingsFileOddValues : public ::testing::Test {
protected:
    // A clean file of the kind: it reads without a warning.
    std::string Clean(const Kind& kind) {
        const std::string path = (folder.Path() / "clean.cfg").string();
        std::filesystem::remove(path);  // the writer keeps what another kind left
        kind.write(path);
        const KindRead read = kind.read(path);
        EXPECT_EQ(read.error, "");
        EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
        return ReadFileBytes(path);
    }
    KindRead Read(const Kind& kind, const std::string& text) { return kind.read(folder.Write("odd.cfg", text)); }

    TempFolder folder;
};

}  // namespace

// The hint windows take a file's value as it stands, in range or not, and
// mark it once an arrow or a key touches it; the DIP window's edits take
// their own limits exactly, so one stored step past a limit is clamped to it
// and named.
TEST_F(SettingsFileOddValues, AValueOutsideItsLimitsIsTakenOrClampedAsItsWindowTakesIt) {
    for (const Kind& kind : Kinds()) {
        const std::string clean = Clean(kind);
        for (const NumberKey& key : kind.numbers()) {
            // The stored values at either limit.
            const long long lowest = std::llround(std::ceil(key.min * key.scale - kSame));
            const long long highest = std::llround(std::floor(key.max * key.scale + kSame));
            const auto past = [&](long long stored, double limit) {
                return kind.clamps ? limit : double(stored) / key.scale;
            };
            const struct {
                long long stored;
                double taken;
                bool named;
            } cases[] = {{lowest, double(lowest) / key.scale, false},
                         {highest, double(highest) / key.scale, false},
                         {lowest - 1, past(lowest - 1, key.min), kind.clamps},
                         {highest + 1, past(highest + 1, key.max), kind.clamps},
                         {highest * 10 + 7, past(highest * 10 + 7, key.max), kind.clamps}};
            for (const auto& c : cases) {
                if (c.stored < 0) continue;  // no field takes a sign
                // An end the stored scale cannot hold ("от 1 до 9,9" in whole
                // metres) is stored as the very integer: no change to name.
                if (kind.clamps && std::llround(c.taken * key.scale) == c.stored) continue;
                SCOPED_TRACE(std::string(kind.name) + " " + key.key + "=" + std::to_string(c.stored));
                const KindRead read = Read(kind, WithValue(clean, key.key, std::to_string(c.stored)));
                ASSERT_EQ(read.error, "");
                EXPECT_NEAR(read.values.at(key.control), c.taken, kSame);
                const std::vector<std::string> said = WarningsAbout(read, " вне допустимого диапазона от ");
                ASSERT_EQ(said.size(), c.named ? 1u : 0u);
                if (!c.named) continue;
                // Every field is named: an edit without a label of its own by its switch's.
                EXPECT_EQ(said[0].rfind("«»", 0), std::string::npos) << said[0];
                EXPECT_EQ(said[0].rfind("«", 0), 0u) << said[0];
            }
        }
    }
}

// A start acceleration of nothing: the DIP window's edits raise it to their
// least, so its file is clamped and named; the first stage's window takes
// it as it stands.
TEST_F(SettingsFileOddValues, AStartAccelerationOfNothingFollowsItsWindowsRule) {
    const struct {
        const char* kind;
        const char* key;
        const char* stored;
        double taken;
        bool named;
    } cases[] = {
        {"DIP", "parShSAcc", "0", 0.01, true},         {"DIP", "parVnShSAcc", "0", 0.01, true},
        {"DIP", "parPasAcc", "0", 0.01, true},         {"first stage", "parShSAcc", "0", 0, false},
        {"first stage", "parShSAcc", "5", 0.005, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key + "=" + c.stored);
        for (const Kind& kind : Kinds()) {
            if (std::string(kind.name) != c.kind) continue;
            const KindRead read = Read(kind, WithValue(Clean(kind), c.key, c.stored));
            ASSERT_EQ(read.error, "");
            const std::vector<NumberKey> numbers = kind.numbers();
            const auto key = std::find_if(numbers.begin(), numbers.end(), [&](const NumberKey& k) { return k.key == c.key; });
            ASSERT_NE(key, numbers.end());
            EXPECT_NEAR(read.values.at(key->control), c.taken, kSame);
            EXPECT_EQ(WarningsAbout(read, " вне допустимого диапазона от 0,01").size(), c.named ? 1u : 0u);
        }
    }
}

TEST_F(SettingsFileOddValues, ANonNumberTakesTheDefaultAndIsNamed) {
    for (const Kind& kind : Kinds()) {
        const std::string clean = Clean(kind);
        for (const NumberKey& key : kind.numbers()) {
            SCOPED_TRACE(std::string(kind.name) + " " + key.key);
            const KindRead read = Read(kind, WithValue(clean, key.key, "abc"));
            ASSERT_EQ(read.error, "");
            EXPECT_NEAR(read.values.at(key.control), key.fallback, kSame);
            EXPECT_EQ(WarningsAbout(read, "в файле не число («abc»)").size(), 1u);
        }
    }
}

TEST_F(SettingsFileOddValues, AKeyWrittenTwiceIsNamedAndTheFirstValueTaken) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string clean = Clean(kind);
        const NumberKey key = kind.numbers().front();
        const std::string first = StoredValue(clean, key.key);
        const std::string again = key.key + "=" + std::to_string(std::llround(key.max * key.scale)) + "\r\n";
        const KindRead read = Read(kind, clean + again);
        ASSERT_EQ(read.error, "");
        EXPECT_NEAR(read.values.at(key.control), std::stod(first) / key.scale, kSame);
        const std::vector<std::string> said = WarningsAbout(read, key.key);
        ASSERT_EQ(said.size(), 1u) << "no word of " << key.key;
        EXPECT_NE(said[0].find("несколько раз"), std::string::npos) << said[0];
    }
}

// The mark over the program's own file, which keeps the controller's code
// page for the one key that needs it, and over the same file in UTF-8.
TEST_F(SettingsFileOddValues, AFileThatBeginsWithTheUtf8MarkReadsAsWithout) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string clean = Clean(kind);
        const KindRead plain = Read(kind, clean);
        std::string utf8 = clean;
        for (std::size_t at = utf8.find('\xFC'); at != std::string::npos; at = utf8.find('\xFC', at))
            utf8.replace(at, 1, "ь");
        for (const std::string& body : {clean, utf8}) {
            const KindRead marked = Read(kind, kUtf8Mark + body);
            EXPECT_EQ(marked.error, "");
            EXPECT_TRUE(marked.warnings.empty()) << (marked.warnings.empty() ? "" : marked.warnings.front());
            EXPECT_EQ(marked.values, plain.values);
        }
    }
}

// An edit with no label of its own stands after the switch that names it.
TEST_F(SettingsFileOddValues, AnUnlabelledEditIsNamedByItsSwitch) {
    const Kind& dip = Kinds().back();
    ASSERT_STREQ(dip.name, "DIP");
    const KindRead read = Read(dip, WithValue(Clean(dip), "parShSTimerApog", "abc"));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0].rfind("«Включить таймер имитации апогея»: в файле не число («abc»)", 0), 0u) << read.warnings[0];
}

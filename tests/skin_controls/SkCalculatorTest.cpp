// The calculator of the number edits: key sequences and what the display,
// the handed-over result and the memory show after them.

#include "skin/controls/numedits/SkCalculator.h"

#include "ui/controls/ClipboardText.h"

#include "platform/window/MessageBeep.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr char32_t kEnter = 13, kEscape = 27, kBack = 8;

struct CalcRun {
    std::string display;
    std::optional<double> handedOver;
};

CalcRun RunKeys(const std::u32string& keys) {
    TSkCalculator calc;
    CalcRun run;
    calc.OnResult = [&](double value) { run.handedOver = value; };
    for (char32_t key : keys) calc.Key(key);
    run.display = calc.CalcText();
    return run;
}

class TestCalcClipboard : public TClipboardText {
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

}  // namespace

TEST(SkCalculator, Operations) {
    const struct {
        std::u32string keys;
        const char* display;
        std::optional<double> handedOver;
    } cases[] = {
        {U"7+8=", "15", 15},
        {U"50+10%", "55", std::nullopt},     // a percentage of the operand
        {U"200*10%", "20", std::nullopt},    // a percentage as a factor
        {U"1/0=", "Error", std::nullopt},
        {U"1/0=5+", "Error", std::nullopt},  // every key but C is refused
        {U"1/0=C", "0", std::nullopt},
        {U"9Q", "3", std::nullopt},
        {U"9_Q", "Error", std::nullopt},     // the root of a negative number
        {U"4R", "0,25", std::nullopt},       // the reciprocal key, "1/x"
        {U"0R", "Error", std::nullopt},
        {U"2.5*4=", "10", 10},
        {U"2,5*4=", "10", 10},
        {U"1,,5", "1,5", std::nullopt},      // one separator only
        {U"12-20=", "-8", -8},
        {U"3+4*2=", "14", 14},               // strictly left to right
        {U"5_", "-5", std::nullopt},
        {U"123\b", "12", std::nullopt},
        {U"7\b", "0", std::nullopt},
        {U"7_\b", "0", std::nullopt},        // "-7" loses its last digit: nothing left
        {U"0007", "7", std::nullopt},
        {U"6+\r", "6", 6},                  // nothing being entered: the display is handed over
        {U"6+2\r", "8", std::nullopt},       // Enter while entering only completes the operation
        {U"\r", "0", 0},                     // Enter with nothing entered hands the display over
        {U"8+2\r\r", "10", 10},
        {U"42\x1b", "0", std::nullopt},      // Escape clears first
    };
    for (const auto& c : cases) {
        const CalcRun run = RunKeys(c.keys);
        std::string shown;
        for (char32_t k : c.keys) shown += k < 32 ? '^' : static_cast<char>(k);
        EXPECT_EQ(run.display, c.display) << shown;
        EXPECT_EQ(run.handedOver, c.handedOver) << shown;
    }
}

TEST(SkCalculator, DigitsStopAtThePrecisionWithABeep) {
    TSkCalculator calc;
    calc.Precision = 4;
    const unsigned before = platform::testing::MessageBeepCount();
    for (char32_t k : std::u32string(U"12345")) calc.Key(k);
    EXPECT_EQ(calc.CalcText(), "1234");
    EXPECT_EQ(platform::testing::MessageBeepCount() - before, 1u);
    calc.Key(U'_');
    calc.Key(U'5');
    EXPECT_EQ(calc.CalcText(), "-1234");  // the sign takes no digit's place
    EXPECT_EQ(platform::testing::MessageBeepCount() - before, 2u);
    calc.BeepOnError = false;
    calc.Key(U'6');
    EXPECT_EQ(platform::testing::MessageBeepCount() - before, 2u);
}

TEST(SkCalculator, EscapeOnAClearedDisplayCancels) {
    TSkCalculator calc;
    int cancels = 0;
    calc.OnCancel = [&] { ++cancels; };
    calc.Key(U'5');
    calc.Key(kEscape);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(calc.CalcText(), "0");
    calc.Key(kEscape);
    EXPECT_EQ(cancels, 1);
}

TEST(SkCalculator, MemoryKeys) {
    TSkCalculator calc;
    for (char32_t k : std::u32string(U"12")) calc.Key(k);
    calc.Memory(TCalcMemoryKey::mkStore);
    calc.Key(U'C');
    calc.Key(U'3');
    calc.Memory(TCalcMemoryKey::mkAdd);
    EXPECT_DOUBLE_EQ(calc.MemoryValue(), 15);
    calc.Key(U'C');
    calc.Memory(TCalcMemoryKey::mkRecall);
    EXPECT_EQ(calc.CalcText(), "15");
    calc.Key(U'+');
    calc.Key(U'1');
    calc.Key(U'=');
    EXPECT_EQ(calc.CalcText(), "16");
    calc.Memory(TCalcMemoryKey::mkClear);
    EXPECT_DOUBLE_EQ(calc.MemoryValue(), 0);
    // In the error state the memory keys do nothing.
    calc.Memory(TCalcMemoryKey::mkStore);
    for (char32_t k : std::u32string(U"1/0=")) calc.Key(k);
    calc.Memory(TCalcMemoryKey::mkRecall);
    EXPECT_EQ(calc.CalcText(), "Error");
}

TEST(SkCalculator, CopyAndPasteTheDisplay) {
    TestCalcClipboard clipboard;
    TSkCalculator calc;
    calc.Clipboard = &clipboard;
    for (char32_t k : std::u32string(U"2,5")) calc.Key(k);
    calc.Key(3);  // Ctrl+C
    EXPECT_EQ(clipboard.text, "2,5");
    const struct {
        const char* pasted;
        const char* shown;
    } cases[] = {{" 17,25 р.", "17,25"}, {"12.5", "12,5"}, {"abc", "0"}, {"", "0"}};
    for (const auto& c : cases) {
        clipboard.text = c.pasted;
        calc.Key(22);  // Ctrl+V
        EXPECT_EQ(calc.CalcText(), c.shown) << c.pasted;
    }
    (void)kBack;
    (void)kEnter;
}

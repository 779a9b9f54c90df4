// Dates far beyond any calendar given to the routines that split a date
// into its parts: each program runs in a child process and must end in a
// script error, not in a conversion the processor cannot make; dates a
// calendar holds still decode.
#include "HostedScript.h"
#include "tests/support/ScriptInChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kOutOfRange = "script error: Дата вне диапазона календаря$";

const ScriptProbe kDateRangeProbes[] = {
    {"DecodeDateOfAHugeDate", "DecodeDate(1e300, y, mo, d);", kOutOfRange},
    {"DecodeDateOfMinusInfinity", "DecodeDate(-Exp(1000), y, mo, d);", kOutOfRange},
    {"DecodeDateOfNotANumber", "x := Exp(1000); DecodeDate(x - x, y, mo, d);", kOutOfRange},
    {"DayOfWeekOfAHugeDate", "Print(DayOfWeek(-1e300));", kOutOfRange},
    {"DayOfWeekOfInfinity", "Print(DayOfWeek(Exp(1000)));", kOutOfRange},
    // Controls.
    {"DecodeDateOfTheLastDay", "DecodeDate(EncodeDate(9999, 12, 31), y, mo, d); Print(y * 10000 + mo * 100 + d);",
     "ran: 99991231\n$"},
    {"DecodeDateBeforeTheFirstYear", "DecodeDate(EncodeDate(1, 1, 1) - 1, y, mo, d); Print(y * 10000 + mo * 100 + d);",
     "ran: 1231\n$"},
    {"DayOfWeekOfALeapDay", "Print(DayOfWeek(EncodeDate(2024, 2, 29)));", "ran: 5\n$"},
    {"DateTextOfAHugeDateStaysText", "Print(Length(DateToStr(1e300)) > 0);", "ran: True\n$"},
};

class DateRangeTest : public ::testing::TestWithParam<ScriptProbe> {};

TEST_P(DateRangeTest, EndsInAScriptErrorOrRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScriptProbe& probe = GetParam();
    const std::string program = "var y, mo, d: Word; x: Extended;\nbegin\n  " + std::string(probe.body) + "\nend.";
    EXPECT_EXIT(RunScriptAndExit([&] { return RunHostedProgram(program); }), ::testing::ExitedWithCode(0), probe.outcome);
}

INSTANTIATE_TEST_SUITE_P(Probes, DateRangeTest, ::testing::ValuesIn(kDateRangeProbes), ScriptProbeName);

}  // namespace

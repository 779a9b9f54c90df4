#pragma once
// A script run for a death test: whatever the script reaches (freed memory
// under the sanitizers, a crash) ends the child process, not the test
// program. The child writes "script error: <message>" or "ran: <output>" to
// its error stream and exits with 0, so a test expects exit code 0 and the
// outcome's text:
//   EXPECT_EXIT(RunScriptAndExit(run), ::testing::ExitedWithCode(0), "script error: .*освобождён");

#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// One case of a table of such runs: statements and what their run must report.
struct ScriptProbe {
    const char* name;
    const char* body;     // statements between begin and end
    const char* outcome;  // what the child reports, as a regular expression
};
inline void PrintTo(const ScriptProbe& probe, std::ostream* out) { *out << probe.name; }
inline std::string ScriptProbeName(const ::testing::TestParamInfo<ScriptProbe>& info) { return info.param.name; }

// `run` compiles and executes a script and gives what it printed.
[[noreturn]] inline void RunScriptAndExit(const std::function<std::string()>& run) {
    std::string outcome;
    try {
        outcome = "ran: " + run();
    } catch (const Exception& error) {
        outcome = std::string("script error: ") + error.what();
    }
    std::fputs(outcome.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(0);
}

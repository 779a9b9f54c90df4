// Scripts that would take the program down or never end: deep recursion
// with deep expressions, endless loops the host stops, text that grows
// without end. Each ends with the engine's own error or the host's stop.
#include "HostedScript.h"
#include "bench/PeakResident.h"
#include "script/parser/ILParser.h"
#include "script/core/ScriptErrors.h"
#include "tests/support/AddressSanitizer.h"

#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <string>

namespace {

// function F(n: Integer): Integer; each level adds `operators` ones to the
// recursive call, nested in brackets around it or in one flat sum after it
// (a flat sum is as deep a tree, the call at its bottom).
std::string DeepRecursion(int operators, int depth, bool nested, bool caughtInside) {
    // Built in one pass: copying the whole expression at every step made
    // tens of thousands of operators take minutes under the sanitizers.
    std::string expression;
    for (int i = 0; nested && i < operators; ++i) expression += "(1 + ";
    expression += "F(n - 1)";
    for (int i = 0; i < operators; ++i) expression += nested ? ")" : " + 1";
    std::string source = "function F(n: Integer): Integer;\n"
                         "begin if n <= 0 then Result := 0 else Result := " + expression + " end;\n";
    if (caughtInside)
        source += "begin try Print(F(" + std::to_string(depth) + ")) except Print(ExceptionClassName) end end.";
    else
        source += "begin Print(F(" + std::to_string(depth) + ")) end.";
    return source;
}

// A program that declares as many Integer variables as fit just under the
// source bound, either all in one list or one a line; the last name is `last`.
std::string DeclarationsNearTheBound(bool oneALine) {
    const std::string ending = "last: Integer;\r\nbegin end.";
    std::string source = "var\r\n";
    for (int i = 0;; ++i) {
        const std::string name = "v" + std::to_string(i);
        const std::string declaration = oneALine ? name + ": Integer;\r\n" : name + ",\r\n";
        // The lines come back with a line break after the last one too.
        if (source.size() + declaration.size() + ending.size() + 2 > kLargestScriptSource) break;
        source += declaration;
    }
    return source + ending;
}

}  // namespace

// Declaring each name once cost time in proportion to all the names before
// it: 60,000 in one list had not compiled after two minutes. In a child
// process with an alarm, so a slow build ends as a failure, not a hang.
TEST(ScriptLimitsTest, DeclarationsUpToTheBoundCompileInSeconds) {
    constexpr unsigned kSecondsAllowed = kAddressSanitized ? 180 : 30;
    constexpr int kCompiled = 0;
    constexpr int kNotCompiled = 1;
    constexpr int kLastMissing = 2;
    for (const bool oneALine : {false, true}) {
        SCOPED_TRACE(oneALine ? "one a line" : "one list");
        const std::string source = DeclarationsNearTheBound(oneALine);
        ASSERT_GT(source.size(), kLargestScriptSource - 64);
        EXPECT_EXIT(
            {
                alarm(kSecondsAllowed);
                HostedScript hosted;
                if (!hosted.Compile(source)) std::_Exit(kNotCompiled);
                std::_Exit(hosted.script.Find("last") ? kCompiled : kLastMissing);
            },
            ::testing::ExitedWithCode(kCompiled), "");
    }
}

TEST(ScriptLimitsTest, DeepRecursionEndsWithAScriptError) {
    struct Case {
        int operators;
        int depth;
        bool nested;
    };
    // Each nested call under the call limit, with ever more stack per level.
    const Case cases[] = {{80, 999, true}, {120, 600, true}, {400, 999, false}, {2000, 300, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.operators) + " operators, depth " + std::to_string(test.depth));
        HostedScript outside;
        ASSERT_TRUE(outside.Compile(DeepRecursion(test.operators, test.depth, test.nested, false)))
            << outside.script.ErrorMessage();
        EXPECT_THROW(outside.script.Execute(), EScriptError);
        EXPECT_FALSE(outside.script.Running);

        HostedScript inside;
        ASSERT_TRUE(inside.Compile(DeepRecursion(test.operators, test.depth, test.nested, true)))
            << inside.script.ErrorMessage();
        inside.script.Execute();
        EXPECT_EQ(inside.output, "EScriptRecursionError\n");
    }
}

TEST(ScriptLimitsTest, RecursionGoesAsDeepAsTheStackAllowsAndEndlessRecursionEnds) {
    // A plain routine calling itself: thousands deep fit the main thread's
    // eight megabytes, in the sanitized build's larger frames too.
    constexpr int kDepth = 3000;
    HostedScript deep;
    ASSERT_TRUE(deep.Compile(DeepRecursion(1, kDepth, true, true))) << deep.script.ErrorMessage();
    deep.script.Execute();
    EXPECT_EQ(deep.output, std::to_string(kDepth) + "\n");

    HostedScript endless;
    ASSERT_TRUE(endless.Compile("procedure Dive; begin Dive end;\n"
                                "begin try Dive except Print(ExceptionClassName + ': ' + ExceptionMessage) end end."))
        << endless.script.ErrorMessage();
    endless.script.Execute();
    EXPECT_EQ(endless.output, "EScriptRecursionError: Слишком глубокая рекурсия: вызову «Dive» не хватает стека\n");
}

TEST(ScriptLimitsTest, DeepRecursionOnAThreadWithASmallStack) {
    // The guard measures the stack of the thread the script runs on, not the
    // main thread's eight megabytes, which stay larger under the sanitizer too.
    // Compiled here, run there.
    constexpr std::size_t kSmallStack = (kAddressSanitized ? 6 : 1) * 1024 * 1024;
    struct Run {
        HostedScript hosted;
        std::string error;
    } run;
    // A shallow call must still run there; only the deep one ends in the error.
    std::string source = DeepRecursion(80, 999, true, true);
    const std::string deepCall = "begin try";
    source.replace(source.rfind(deepCall), deepCall.size(), "begin Print(F(50)); try");
    ASSERT_TRUE(run.hosted.Compile(source)) << run.hosted.script.ErrorMessage();
    auto body = [](void* data) -> void* {
        auto& run = *static_cast<Run*>(data);
        try {
            run.hosted.script.Execute();
        } catch (const Exception& error) {
            run.error = error.Message();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallStack), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &run), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.hosted.output, "4000\nEScriptRecursionError\n");
}

TEST(ScriptLimitsTest, AnExpressionTooDeepToTypeIsACompileError) {
    HostedScript hosted;
    EXPECT_FALSE(hosted.Compile(DeepRecursion(60000, 1, false, false)));
    EXPECT_NE(hosted.script.ErrorMessage().find("стека"), std::string::npos) << hosted.script.ErrorMessage();
}

TEST(ScriptLimitsTest, ShallowRecursionWithDeepExpressionsStillRuns) {
    // AddressSanitizer's frames take about twice the stack of an optimised
    // build's, so the same eight megabytes hold half the calls there.
    constexpr int kOperators = 80;
    constexpr int kDepth = kAddressSanitized ? 50 : 100;
    for (const bool nested : {true, false}) {
        SCOPED_TRACE(nested);
        HostedScript hosted;
        ASSERT_TRUE(hosted.Compile(DeepRecursion(kOperators, kDepth, nested, false))) << hosted.script.ErrorMessage();
        hosted.script.Execute();
        EXPECT_EQ(hosted.output, std::to_string(kOperators * kDepth) + "\n");
    }
}

TEST(ScriptLimitsTest, TheHostStopsEveryKindOfEndlessLoop) {
    struct Case {
        const char* dialect;
        const char* source;
    };
    const Case cases[] = {
        {"PascalScript", "begin while True do ; end."},
        {"PascalScript", "begin repeat until False end."},
        {"PascalScript", "var i: Integer; begin while True do begin end; i := 0 end."},
        {"PascalScript", "var i: Integer; begin for i := 1 to 2147483647 do ; end."},
        {"C++Script", "int i; { for (i = 0; i >= 0; i = 0) ; }"},
        {"C++Script", "{ while (true) {} }"},
        {"PascalScript", "procedure Outer;\n  procedure Inner; begin while True do ; end;\nbegin Inner end;\n"
                         "begin Outer; Print('after') end."},
        {"PascalScript", "procedure Spin; var i: Integer; begin for i := 0 to 1 do i := 0 end;\n"
                         "begin while True do Spin; Print('after') end."},
        {"C++Script", "{ do {} while (true); }"},
        {"BasicScript", "Do\r\nLoop While True\r\n"},
        {"BasicScript", "While True\r\nWend\r\n"},
        {"JScript", "do {} while (true);"},
        {"JScript", "var n = 0; while (true) { n = n + 1; }"},
    };
    constexpr int kNoticesBeforeStop = 1000;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.source);
        HostedScript hosted;
        hosted.script.SyntaxType = test.dialect;
        ASSERT_TRUE(hosted.Compile(test.source)) << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
        int notices = 0;
        hosted.script.OnRunLine = [&](TscScript&, const std::string&, const std::string&) {
            if (++notices == kNoticesBeforeStop) hosted.script.Terminate();
        };
        hosted.script.Execute();
        EXPECT_EQ(notices, kNoticesBeforeStop);
        EXPECT_FALSE(hosted.script.Running);
        EXPECT_EQ(hosted.output, "");
    }
}

TEST(ScriptLimitsTest, TextGrowingWithoutEndEndsWithAScriptError) {
    HostedScript hosted;
    ASSERT_TRUE(hosted.Compile("var s: String; v: Variant;\n"
                               "begin\n"
                               "  s := 'ab';\n"
                               "  try while True do s := s + s except Print(ExceptionClassName) end;\n"
                               "  try SetLength(s, 2000000000) except Print(ExceptionClassName) end;\n"
                               "  v := 'ab'; while True do v := v + v;\n"
                               "end."));
    EXPECT_THROW(hosted.script.Execute(), EScriptError);
    EXPECT_EQ(hosted.output, "EScriptMemoryError\nEScriptMemoryError\n");
}

// Sources far longer than any real script are refused before the walk, in
// Russian, rather than costing seconds a megabyte and hundreds of megabytes.
TEST(ScriptLimitsTest, ASourceLongerThanTheBoundIsRefusedUnparsed) {
    // A whole program one byte past the bound.
    std::string justPast = "var a: Integer;\r\nbegin\r\n";
    while (justPast.size() + 20 < kLargestScriptSource) justPast += "a := 1;\r\n";
    justPast += std::string(kLargestScriptSource + 1 - 4 - justPast.size(), ' ') + "end.";
    std::string statements = "var a: Integer;\r\nbegin\r\n";
    for (int i = 0; i < 1000000; ++i) statements += "a := 1;\r\n";
    statements += "end.";
    std::string terms = "var a: Integer;\r\nbegin a := 1";
    for (int i = 0; i < 1000000; ++i) terms += " + 1";
    terms += " end.";
    for (const std::string* source : {&justPast, &statements, &terms}) {
        ASSERT_TRUE(RestartPeakResident());
        const double residentBefore = StatusMiB("VmRSS");
        HostedScript host;
        ASSERT_FALSE(host.Compile(*source)) << source->size() << " bytes were parsed";
        EXPECT_EQ(host.script.ErrorMessage(), "Текст сценария больше 1 МБ");
        EXPECT_EQ(host.script.ErrorPosition(), "1:1");
        // Holding a million lines takes about 100 MiB; parsing them took 1.4 GiB.
        EXPECT_LT(StatusMiB("VmHWM") - residentBefore, 256.0) << source->size() << " bytes";
    }
}

/*
 * Checks how a report compiles its script, runs it and works out expressions against script names,
 * report variables, data fields and the host's handler. A typical test sets the script text and
 * variables on a local TrpReport, calls PrepareScript, runs Execute if the script's body has to
 * give its variables values, and reads results back through Calc. Failures are looked for in two
 * places, the exception raised and the report's Errors list, so a test that goes on after a
 * failure clears the list first. Variables belong to each report, except those in
 * rpGlobalVariables, which are shared and must be emptied by the test that fills them.
 */
#include "report/data/UserDataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/script/ExpressionCache.h"
#include "report/text/Utf16Text.h"
#include "report/variables/Variables.h"
#include "script/component/Script.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// FetchData works the memo's expressions out into its own text, so the text has to be read after
// it. A name that is absent or belongs to another kind of object gives a marker text, so the
// comparison fails with the name in its output instead of going through a null pointer.
std::string ReportScriptMemoText(TrpReport& report, const char* name) {
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject(name));
    if (!memo) return "<no memo " + std::string(name) + ">";
    memo->FetchData();
    std::u16string text = memo->Memo()->Text();
    // The memo's lines come back as one text with a line break at its end. One break, two
    // characters, is dropped so that a one-line memo compares equal to a plain literal; breaks
    // inside the text stay.
    if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    return Utf16ToUtf8(text);
}

TEST(ReportScriptTest, TemplateFromFileCompilesItsScriptAndEvaluatesItsMemos) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    ASSERT_TRUE(report.LoadFromFile(std::string(VELZAR_TEST_DATA_DIR) + "/template-expressions.xml"));
    ASSERT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    // The value has to be there before the memos are fetched below. It has two decimals on
    // purpose: 1234.56 must come out as 1234.6, which shows that the memo's format was applied and
    // rounded.
    report.Variables().SetVariables("Apogee", 1234.56);
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
    EXPECT_EQ(ReportScriptMemoText(report, "MemoSum"), "Сумма: 5");
    EXPECT_EQ(ReportScriptMemoText(report, "MemoTwice"), "Вдвое: 42");
    EXPECT_EQ(ReportScriptMemoText(report, "MemoApogee"), "Высота 1234.6 м");
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
}

TEST(ReportScriptTest, ScriptThatDoesNotCompileIsOneErrorWithItsPosition) {
    TrpReport report(nullptr);
    // The assignment on the second line has no expression, so compiling stops there. Nothing is
    // executed: the failure must already show in PrepareScript's result.
    report.ScriptText()->SetText("begin\r\n  x := ;\r\nend.");
    EXPECT_FALSE(report.PrepareScript());
    ASSERT_EQ(report.Errors().Count(), 1);
    const std::string error = report.Errors().Strings(0);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // "begins with". The prefix is built from the script's own ErrorPosition, which ties the
    // listed text to the position the script reports.
    EXPECT_EQ(error.rfind("Script error at " + report.Script().ErrorPosition() + ": ", 0), 0u) << error;
    EXPECT_FALSE(report.Script().ErrorPosition().empty());
    EXPECT_FALSE(report.Script().ErrorMessage().empty());
}

TEST(ReportScriptTest, NamesResolveByTheirRules) {
    struct Case {
        const char* what;
        const char* expression;
        Variant expected;
    };
    TrpReport report(nullptr);
    report.Variables().SetVariables("Sum23", std::string("2+3"));
    report.Variables().SetVariables("Lines", std::string("2+3\r\nplain"));
    report.Variables().SetVariables("Items", std::int64_t{7});
    // The value is a quoted literal, so if the variable were evaluated the result would be the
    // text report. Getting host instead shows that the handler below was asked first.
    report.Variables().SetVariables("Shadowed", std::string("'report'"));
    rpGlobalVariables().SetVariables("GlobalText", std::string("2+3"));
    report.ScriptText()->SetText("var Counter: Integer;\r\nbegin\r\n  Counter := 9\r\nend.");
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
    // For other names the handler leaves the value untouched, which lets the search go on to the
    // variables and the script.
    report.OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "Shadowed") value = "host";
    };
    // Each row is one expression and its result. The last one mixes both sources: Get('Items')
    // gives 7, Counter is 9 after the script's run, and 7 * 2 + 9 is 23.
    const Case cases[] = {
        {"a one-line text variable is an expression", "Sum23", std::int64_t{5}},
        {"a text with a line break is plain text", "Lines", "2+3\r\nplain"},
        {"a number variable is its value", "Items", std::int64_t{7}},
        {"the host answers before the variables", "Shadowed", "host"},
        {"a global variable is never evaluated", "GlobalText", "2+3"},
        {"a script variable", "Counter", std::int64_t{9}},
        {"report variables through Get, script ones by name", "Get('Items') * 2 + Counter", std::int64_t{23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant value = report.Calc(c.expression);
        // Both sides are turned into text, so one comparison serves the number rows and the text
        // rows alike.
        EXPECT_EQ(VarToStr(value), VarToStr(c.expected));
    }
    // The global list outlives this report, so GlobalText would still be found by tests that run
    // later.
    rpGlobalVariables().Clear();
}

TEST(ReportScriptTest, AVariableNeedingItsOwnValueRaisesInsteadOfRecursing) {
    TrpReport report(nullptr);
    ASSERT_TRUE(report.PrepareScript());
    report.Variables().SetVariables("Sum23", std::string("2+3"));
    // Sum23 is used twice in a row but never inside itself: 5 + 5 is 10. A guard that merely
    // counted uses, without noting when one has ended, would refuse this.
    report.Variables().SetVariables("Twice", std::string("Get('Sum23') + Get('Sum23')"));
    // The name inside differs in case from the variable's own, so the guard has to compare names
    // without regard to case.
    report.Variables().SetVariables("Itself", std::string("Get('itself')"));
    // A circle of two: Ping asks for Pong through Get, and Pong's text is the bare name Ping,
    // which leads back to the start. Both ways of reaching a variable must be seen by the same
    // guard.
    report.Variables().SetVariables("Ping", std::string("Get('Pong') + 1"));
    report.Variables().SetVariables("Pong", std::string("Ping"));
    report.Variables().SetVariables("Bare", std::string("bare"));
    // Control: a variable may use another one, twice over.
    EXPECT_EQ(report.Calc("Twice").AsInteger(), 10);
    for (const char* name : {"Bare", "Itself", "Ping", "Pong"}) {
        SCOPED_TRACE(name);
        try {
            report.Calc(name);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            // The fragment says that the variable is calculated through itself. Looking for it
            // tells the guard's own exception from any other failure.
            EXPECT_NE(e.Message().find("вычисляется через саму себя"), std::string::npos) << e.Message();
        }
        // The variables can be worked out again once one is set right.
        EXPECT_EQ(report.Calc("Twice").AsInteger(), 10);
    }
}

TEST(ReportScriptTest, ExpressionsDifferingInCaseShareOneFunction) {
    TrpReport report(nullptr);
    ASSERT_TRUE(report.PrepareScript());
    // Whole numbers are taken as they are and not compiled as expressions, so the counts below
    // come from the texts given to Calc.
    report.Variables().SetVariables("A", std::int64_t{2});
    report.Variables().SetVariables("B", std::int64_t{3});
    EXPECT_EQ(report.Calc("Get('A')+Get('B')").AsInteger(), 5);
    EXPECT_EQ(report.Calc("get('a')+get('b')").AsInteger(), 5);
    // The two spellings above differ only in case and must have found the same entry. A different
    // expression then brings the count to 2.
    EXPECT_EQ(report.ExpressionCache().Count(), 1);
    EXPECT_EQ(report.Calc("10 - 4").AsInteger(), 6);
    EXPECT_EQ(report.ExpressionCache().Count(), 2);
}

TEST(ReportScriptTest, FailingExpressionsRaiseWithTheirTextAndObject) {
    TrpReport report(nullptr);
    ASSERT_TRUE(report.PrepareScript());
    // The name set here must come first in the message, so that a user can tell which object's
    // expression failed.
    report.CurrentObjectName = "Memo7";
    try {
        report.Calc("1 +");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("Memo7: Error in expression '1 +': ", 0), 0u) << e.Message();
    }
    // A failing Calc does both: it raises to the caller and adds its message to the list.
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Strings(0).rfind("Memo7: Error in expression '1 +'", 0), 0u);
    // The script's own Calc gets its message and lists nothing.
    report.Errors().Clear();
    // With the third argument true the exception is still raised, but the report's list stays
    // empty.
    EXPECT_THROW(report.Calc("NoSuchName", nullptr, true), Exception);
    EXPECT_EQ(report.Errors().Count(), 0);
}

// A report whose script has a variable Zero holding 0.
void PrepareWithZero(TrpReport& report) {
    report.ScriptText()->SetText("var Zero: Integer;\r\nbegin\r\n  Zero := 0\r\nend.");
    // A failing ASSERT returns from this helper alone, and the test that called it goes on.
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
}

TEST(ReportScriptTest, DivisionByZeroPassesOnlyWhenTold) {
    TrpReport report(nullptr);
    PrepareWithZero(report);
    EXPECT_THROW(report.Calc("1 / Zero"), Exception);
    // The failed Calc above has left its message in the list; without clearing it the count of 0
    // below could not hold.
    report.Errors().Clear();
    report.EngineOptions().IgnoreDevByZero = true;
    EXPECT_TRUE(report.Calc("1 / Zero").IsNull());
    EXPECT_EQ(report.Errors().Count(), 0);
}

TEST(ReportScriptTest, IifEvaluatesOnlyTheChosenBranch) {
    TrpReport report(nullptr);
    std::vector<std::string> asked;
    // Notes each name the host is asked for and gives no value, so the script's own variables
    // still answer. The list therefore shows which branch of IIF was worked out.
    report.OnGetValue = [&](const std::string& name, Variant&) { asked.push_back(name); };
    report.ScriptText()->SetText("var Zero: Integer;\r\n  X, Y: String;\r\nbegin\r\n  Zero := 0;\r\n  X := 'x';\r\n"
                                 "  Y := 'y'\r\nend.");
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
    // 1 > 2 is false, so Y is chosen. Y must be among the names asked for and X must not.
    EXPECT_EQ(VarToStr(report.Calc("IIF(1 > 2, X, Y)")), "y");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Y"), asked.end());
    EXPECT_EQ(std::find(asked.begin(), asked.end(), "X"), asked.end());
    // A failing branch leaves Null; IIF itself never raises.
    EXPECT_TRUE(report.Calc("IIF(1 < 2, 1 / Zero, 0)").IsNull());
}

TEST(ReportScriptTest, GetAndSetReachTheReportVariables) {
    TrpReport report(nullptr);
    // The argument 40 + 2 is worked out before Set stores it, hence 42. The unknown name is read
    // twice, yet one error is expected: a repeated message is not listed again.
    report.ScriptText()->SetText("begin\r\n  Set('Answer', 40 + 2);\r\n  Get('Missing');\r\n  Get('Missing')\r\nend.");
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
    EXPECT_EQ(ValueText(report.Variables().Variables("Answer")), "42");
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Strings(0), "Unknown variable or datafield: Missing");
}

TEST(ReportScriptTest, ObjectsAndReportAreScriptNamesAndEventsNeedARun) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    // The body sets Calls to 0, so it has to run before the events are counted. The procedure is
    // found by the name given to DoNotifyEvent.
    report.ScriptText()->SetText(
        "var Calls: Integer;\r\nprocedure Memo1OnBeforePrint(Sender: TObject);\r\nbegin\r\n  Calls := Calls + 1\r\n"
        "end;\r\nbegin\r\n  Calls := 0\r\nend.");
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    report.Script().Execute();
    EXPECT_NE(report.Script().Find("Memo1"), nullptr);
    EXPECT_NE(report.Script().Find("Report"), nullptr);
    EXPECT_NE(report.Script().Find("Value"), nullptr);
    // Not running and not told to run always: nothing is called.
    report.DoNotifyEvent(memo, "Memo1OnBeforePrint");
    EXPECT_EQ(report.Calc("Calls").AsInteger(), 0);
    // The third argument makes the handler run although no preparation is under way, so Calls goes
    // from 0 to 1.
    report.DoNotifyEvent(memo, "Memo1OnBeforePrint", true);
    EXPECT_EQ(report.Calc("Calls").AsInteger(), 1);
    // The value set here is what the script sees under the name Value: 17 + 1 gives 18.
    report.SetScriptValue(17);
    EXPECT_EQ(report.Calc("Value + 1").AsInteger(), 18);
}

TEST(ReportScriptTest, ASecondSetUpReplacesTheReportsEntries) {
    TrpReport report(nullptr);
    ASSERT_TRUE(report.PrepareScript());
    const int entries = report.Script().Count();
    // Preparing again must replace the names the report adds to the script; adding them once more
    // would raise the count.
    ASSERT_TRUE(report.PrepareScript());
    EXPECT_EQ(report.Script().Count(), entries);
}

TEST(ReportScriptTest, DataFieldsResolveThroughTheReportsDataSets) {
    TrpReport report(nullptr);
    auto* flight = new TrpUserDataSet(&report);
    flight->SetUserName("Flight");
    flight->OnGetValue = [](const std::string& field, Variant& value) {
        if (field == "Altitude") value = Variant(1250.5);
        if (field == "Comment") value = Variant::Null();
    };
    report.Datasets().Add()->SetDataSet(flight);
    struct Case {
        const char* name;
        bool convertNulls;
        bool resolved;
        Variant value;
    };
    // A field is written as data set, dot, quoted field name. The data set's name is matched
    // without regard to case; an empty field, an unknown data set or a field without quotes is not
    // resolved. ConvertNulls decides whether the Null of Comment arrives as 0 or stays Null.
    const Case cases[] = {
        {"Flight.\"Altitude\"", true, true, Variant(1250.5)},
        {"flight.\"Altitude\"", true, true, Variant(1250.5)},
        {"Flight.\"Comment\"", true, true, Variant(0)},  // a user data set's fields are numbers
        {"Flight.\"Comment\"", false, true, Variant::Null()},
        {"Flight.\"\"", true, false, Variant::Null()},
        {"Other.\"Altitude\"", true, false, Variant::Null()},
        {"Flight.Altitude", true, false, Variant::Null()},
    };
    for (const Case& c : cases) {
        report.EngineOptions().ConvertNulls = c.convertNulls;
        // Starts as 7, which no row expects, so a resolved name that left the value alone would be
        // noticed.
        Variant value = Variant(7);
        EXPECT_EQ(report.ResolveName(c.name, value), c.resolved) << c.name;
        if (c.resolved) {
            EXPECT_EQ(value.IsNull(), c.value.IsNull()) << c.name;
            if (!c.value.IsNull()) {
                EXPECT_DOUBLE_EQ(value.AsDouble(), c.value.AsDouble()) << c.name;
            }
        }
    }
}

}  // namespace

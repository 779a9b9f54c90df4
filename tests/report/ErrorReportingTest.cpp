/*
 * Checks how report errors reach the user: in a message box, not at all, or as an exception,
 * depending on the engine's silent mode. The fixture puts a recorder in place of the application's
 * message box, so the tests run without a window and can read the text, caption and flags of each
 * box.
 */
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/ErrorReporting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ErrorReportingShown {
    std::string text, caption;
    unsigned flags;
};

// The recorder is set on the application object that the tests share and captures this fixture, so
// it has to be taken out again before the fixture is gone.
struct ErrorReporting : ::testing::Test {
    std::vector<ErrorReportingShown> shown;
    void SetUp() override {
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string& caption, unsigned flags) {
            shown.push_back({text, caption, flags});
            return 1;
        });
    }
    void TearDown() override { Application->SetMessageBoxFunction(nullptr); }
};

TEST_F(ErrorReporting, TheSilentModeChoosesBoxNothingOrException) {
    const struct {
        TrpSilentMode mode;
        int boxes;
        bool raises;
    } cases[] = {
        {TrpSilentMode::simMessageBoxes, 1, false},
        {TrpSilentMode::simSilent, 0, false},
        {TrpSilentMode::simReThrow, 0, true},
    };
    for (const auto& c : cases) {
        // The cases run within one test and share the recorder, so boxes of the previous case are
        // cleared first.
        shown.clear();
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = c.mode;
        bool raised = false;
        try {
            rpReportError(report, "Нет страницы Page1");
        } catch (const Exception& e) {
            raised = true;
            EXPECT_EQ(e.Message(), "Нет страницы Page1");
        }
        EXPECT_EQ(raised, c.raises) << static_cast<int>(c.mode);
        ASSERT_EQ(static_cast<int>(shown.size()), c.boxes) << static_cast<int>(c.mode);
        if (c.boxes) {
            EXPECT_EQ(shown[0].text, "Нет страницы Page1");
            EXPECT_EQ(shown[0].caption, "Error");
            // Only the bits that choose the icon are compared, which leaves the buttons open.
            EXPECT_EQ(shown[0].flags & 0xF0u, MB_ICONERROR);
        }
    }
}

// The list of a template's errors comes under a heading in the program's language.
TEST_F(ErrorReporting, ATemplatesErrorsAreListedUnderARussianHeading) {
    // The classes are registered first, so that the unknown TFooView is the one error in the list.
    RegisterReportClasses();
    TrpReport report(nullptr);
    TStringStream in("<?xml version=\"1.0\"?><TrpReport><TFooView/></TrpReport>");
    report.LoadFromStream(in);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Обнаружены следующие ошибки:\r\nНе найден класс TFooView\r\n");
}

TEST_F(ErrorReporting, SilentModeIsAViewOfTheNewSwitch) {
    TrpEngineOptions options;
    EXPECT_FALSE(options.SilentMode());
    options.SetSilentMode(true);
    EXPECT_EQ(options.NewSilentMode, TrpSilentMode::simSilent);
    // Rethrowing doesn't count as silent, and switching silence off from there gives message
    // boxes, so the rethrow setting is lost.
    options.NewSilentMode = TrpSilentMode::simReThrow;
    EXPECT_FALSE(options.SilentMode());
    options.SetSilentMode(false);
    EXPECT_EQ(options.NewSilentMode, TrpSilentMode::simMessageBoxes);
}

}  // namespace
